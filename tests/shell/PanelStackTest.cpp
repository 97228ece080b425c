// The panel stack: which panels a push or a back shows, hides, reorders,
// animates and initialises, per option value.
#include "shell/DailyChallengePanelManager.h"
#include "shell/SecondPagePanelManager.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using T = PushStackType;
using testing::ElementsAre;

// A panel that counts its lifecycle calls.
class SpyPanelManager : public ComponentOf<SpyPanelManager>, public ManagerHandler {
public:
    void Init() override
    {
        // Counts each call, while the view lookup is left to the guard. The tests expect finds to
        // stay at 1 while inits reaches 3, so initialising again must not look the view up again.
        ++inits;
        LifecycleGuard();
    }
    void FindView() override { ++finds; }
    void AddEventListener() override {}
    void Dispose() override { ++disposes; }
    int inits = 0, finds = 0, disposes = 0;
};

// Pushes panels with different option lists and compares what became visible, where it is drawn,
// which animation parameters are set and which names the stack holds. The spy panel is the probe
// for initialising and disposing. It starts hidden at sibling index 0, so a change of its
// visibility or order can be put down to the push. The stack starts with the main menu as its one
// entry.
class PanelStackTest : public GameFixture {
protected:
    void SetUp() override
    {
        LoadGame();
        GameObject* spyPanel = root->CreateChild("SpyPanel");
        spyPanel->SetActive(false);
        spy = spyPanel->AddComponent<SpyPanelManager>();
        // Index 0 is the far end from the top, so a push that leaves the order alone can be told
        // from one that draws the panel on top.
        spyPanel->SetAsFirstSibling();
    }

    GameObject* SpyObject() { return spy->gameObject(); }
    // Lists the entries from the bottom up: the main menu comes first and back() is the entry a
    // back would close.
    std::vector<std::vector<std::string>> StackNames()
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& entry : Game().StackEntries()) {
            out.emplace_back();
            for (GameObject* p : entry)
                out.back().push_back(p->name());
        }
        return out;
    }
    // Later siblings are drawn over earlier ones, so the last child of the root is the panel on
    // top.
    bool IsLastSibling(GameObject* o) { return o->GetSiblingIndex() == root->childCount() - 1; }

    SpyPanelManager* spy = nullptr;
};

// One row of the option table: the value to push the spy with and the four effects expected of it.
struct OptionCase {
    std::optional<T> option; // nothing: no list at all
    bool joinsStack;
    bool drawnOnTop;
    bool animated;
    bool initialised;
};

// GoogleTest finds this by argument-dependent lookup and prints the option's number for a failing
// row instead of the raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os)
{
    if (c.option)
        *os << "option " << static_cast<int>(*c.option);
    else
        *os << "no list";
}

class PushOptionTest : public PanelStackTest, public testing::WithParamInterface<OptionCase> {};

TEST_P(PushOptionTest, PushOfOnePanelFollowsItsOption)
{
    const OptionCase& c = GetParam();
    // Left as it is, the value means that no list was given, which is a different case from a list
    // holding None.
    MyGameManager::StackOptions list;
    if (c.option)
        list = std::vector<T>{*c.option};
    Game().PushStackTrans({SpyObject()}, list);

    EXPECT_TRUE(SpyObject()->activeSelf());
    EXPECT_EQ(IsLastSibling(SpyObject()), c.drawnOnTop);
    EXPECT_EQ(SpyObject()->GetSiblingIndex() == 0, !c.drawnOnTop);
    // Read before any time is advanced, because the parameter is cleared again when the entry clip
    // ends.
    EXPECT_EQ(RootParameter("SpyPanel"), c.animated);
    EXPECT_EQ(spy->inits, c.initialised ? 1 : 0);
    if (c.joinsStack)
        EXPECT_EQ(StackNames().back(), std::vector<std::string>{"SpyPanel"});
    else
        EXPECT_EQ(StackNames().size(), 1u);
    // Only a push without a list hides the entry below.
    EXPECT_EQ(Panel("MainUIPanel")->activeSelf(), c.option.has_value());
}

// The flags after the option are joins stack, drawn on top, animated and initialised, and they
// vary independently. NeitherChange animates without initialising, for example, while
// ChangeShowNoEffChangeStack initialises without animating. A missing list acts like
// ChangeStackChangeShow in these four columns but also hides the entry below.
INSTANTIATE_TEST_SUITE_P(Values, PushOptionTest,
                         testing::Values(OptionCase{T::None, false, false, true, true},
                                         OptionCase{T::ChangeStackChangeShow, true, true, true, true},
                                         OptionCase{T::OnlyChangeShow, false, true, true, true},
                                         OptionCase{T::NeitherChange, false, false, true, false},
                                         OptionCase{T::ChangeShowNoEffChangeStack, true, true, false, true},
                                         OptionCase{T::ChangeSSNoInit, false, true, false, false},
                                         OptionCase{T::NeitherChangeAndNoEff, false, false, false, false},
                                         OptionCase{std::nullopt, true, true, true, true}));

TEST_F(PanelStackTest, GameBoardIsPlacedOnlyForOptionsWithEffect)
{
    GameObject* board = Panel("RillwayGamePanel");
    struct Case {
        std::optional<T> option;
        bool placed;
    };
    // The game board differs from an ordinary panel in the last case: a push without a list
    // animates the spy, yet it neither places nor remembers the board.
    for (Case c : {Case{T::None, true}, Case{T::ChangeStackChangeShow, true}, Case{T::OnlyChangeShow, true},
                   Case{T::NeitherChange, true}, Case{T::ChangeShowNoEffChangeStack, false},
                   Case{T::ChangeSSNoInit, false}, Case{T::NeitherChangeAndNoEff, false}, Case{std::nullopt, false}}) {
        // Moved away before each push, so that a position of zero afterwards proves this push
        // placed it.
        board->localPosition = {300, 40, 0};
        // The list of remembered panels keeps growing across the cases, so the growth is checked
        // rather than the size.
        std::size_t before = Game().NoAnimPanels().size();
        MyGameManager::StackOptions list;
        if (c.option)
            list = std::vector<T>{*c.option};
        Game().PushStackTrans({board}, list);
        // T(-1) is used just for the message and prints -1 for the case without a list.
        EXPECT_EQ(Game().NoAnimPanels().size() - before, c.placed ? 1u : 0u) << static_cast<int>(c.option.value_or(T(-1)));
        EXPECT_EQ(board->localPosition == (Vec3{0, 0, 0}), c.placed);
    }
}

TEST_F(PanelStackTest, RememberedBoardEntriesAreAllMovedBackToPlace)
{
    GameObject* board = Panel("RillwayGamePanel");
    // Pushing the same board twice remembers it twice, as duplicates are not filtered out. Moving
    // the remembered panels back must therefore cope with meeting one panel more than once.
    Game().PushStackTrans({board}, std::vector<T>{T::ChangeStackChangeShow});
    Game().PushStackTrans({board}, std::vector<T>{T::ChangeStackChangeShow});
    ASSERT_EQ(Game().NoAnimPanels().size(), 2u);
    board->localPosition = {720, 0, 0};
    Game().SetNoAnimPanelBack2Place();
    EXPECT_EQ(board->localPosition, (Vec3{0, 0, 0}));
}

TEST_F(PanelStackTest, BackWithOnlyTheMainMenuChangesNothing)
{
    // OnlyChangeShow shows the spy without a stack entry, so the back finds the main menu alone.
    // It then does nothing at all, and the visible spy is not disposed either.
    Game().PushStackTrans({SpyObject()}, std::vector<T>{T::OnlyChangeShow});
    Game().BacktoForward();
    EXPECT_EQ(StackNames(), (std::vector<std::vector<std::string>>{{"MainUIPanel"}}));
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());
    EXPECT_EQ(spy->disposes, 0);
}

TEST_F(PanelStackTest, BackClosesTheTopEntryAndReopensTheOneBelow)
{
    // Neither push has a list, so each hides the entry below it. This is what makes the reopening
    // visible later.
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    Game().PushStackTrans({SpyObject()});
    ASSERT_FALSE(Panel("FixedLevelPanel")->activeSelf());
    Game().BacktoForward();
    EXPECT_EQ(spy->disposes, 1);
    EXPECT_FALSE(SpyObject()->activeSelf());
    // The closed panel goes to the bottom of the drawing order as well as being hidden.
    EXPECT_EQ(SpyObject()->GetSiblingIndex(), 0);
    EXPECT_TRUE(Panel("FixedLevelPanel")->activeSelf());
    EXPECT_TRUE(Panel("SecondPagePanel")->activeSelf());
    // The reopened entry is brought up in its stored order, so its last panel ends on top.
    EXPECT_TRUE(IsLastSibling(Panel("SecondPagePanel")));
    EXPECT_TRUE(RootParameter("FixedLevelPanel"));
    EXPECT_EQ(StackNames(), (std::vector<std::vector<std::string>>{{"MainUIPanel"}, {"FixedLevelPanel", "SecondPagePanel"}}));
}

TEST_F(PanelStackTest, ListWithoutStackValuesShowsButLeavesTheStack)
{
    // Neither value joins the stack, so no entry is added although both panels show. None still
    // initialises the spy.
    Game().PushStackTrans({Panel("FixedLevelPanel"), SpyObject()}, std::vector<T>{T::OnlyChangeShow, T::None});
    EXPECT_EQ(StackNames().size(), 1u);
    EXPECT_TRUE(Panel("FixedLevelPanel")->activeSelf());
    EXPECT_TRUE(SpyObject()->activeSelf());
    EXPECT_EQ(spy->inits, 1);
}

TEST_F(PanelStackTest, OnlyPanelsOutsideEveryEntryArePutAway)
{
    // The spy shows behind the grid, in no entry; the grid is in one.
    Game().PushStackTrans({Panel("FixedLevelPanel"), SpyObject()},
                          std::vector<T>{T::ChangeStackChangeShow, T::NeitherChange});
    // Three situations in one call: the spy is visible and in no entry, so it is put away; the
    // grid is in an entry and stays; the settings panel is in no entry and ends hidden. The stack
    // itself is not touched.
    Game().HidePanelsOutsideStack({SpyObject(), Panel("FixedLevelPanel"), Panel("ConfigUIPanel")});
    EXPECT_FALSE(SpyObject()->activeSelf());
    EXPECT_EQ(SpyObject()->GetSiblingIndex(), 0);
    EXPECT_EQ(spy->disposes, 1);
    EXPECT_TRUE(Panel("FixedLevelPanel")->activeSelf());
    EXPECT_FALSE(Panel("ConfigUIPanel")->activeSelf());
    EXPECT_EQ(StackNames(), (std::vector<std::vector<std::string>>{{"MainUIPanel"}, {"FixedLevelPanel"}}));
    // A hidden panel is not disposed a second time.
    Game().HidePanelsOutsideStack({SpyObject()});
    EXPECT_EQ(spy->disposes, 1);
}

TEST_F(PanelStackTest, PanelNamedTwiceIsProcessedTwice)
{
    // Values go with positions, not with panels. The spy's first place leaves order and
    // initialising alone and its second draws it on top and initialises it, giving 0 + 1 = 1. The
    // next call adds two more, giving 3.
    Game().PushStackTrans({SpyObject(), Panel("FixedLevelPanel"), SpyObject()},
                          std::vector<T>{T::NeitherChange, T::OnlyChangeShow, T::OnlyChangeShow});
    EXPECT_TRUE(IsLastSibling(SpyObject()));
    EXPECT_EQ(spy->inits, 1); // the first entry does not initialise
    EXPECT_EQ(spy->finds, 1);
    Game().PushStackTrans({SpyObject(), SpyObject()}, std::vector<T>{T::OnlyChangeShow, T::OnlyChangeShow});
    EXPECT_EQ(spy->inits, 3);
    EXPECT_EQ(spy->finds, 1);
}

TEST_F(PanelStackTest, OneNoEffectValueSilencesTheWholeCall)
{
    // The last value has no effect animation, and it also silences the first two panels, whose own
    // values would animate when pushed alone.
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel"), SpyObject()},
                          std::vector<T>{T::ChangeStackChangeShow, T::OnlyChangeShow, T::ChangeSSNoInit});
    EXPECT_FALSE(RootParameter("FixedLevelPanel"));
    EXPECT_FALSE(RootParameter("SecondPagePanel"));
    EXPECT_FALSE(RootParameter("SpyPanel"));
}

TEST_F(PanelStackTest, LowSecondPageAnimatesTheChapterGridAsTheHud)
{
    // The height of the second page picks the parameter: at 99 the chapter grid raises the HUD's
    // parameter instead of its own. The daily mode test uses 100.
    Panel("SecondPagePanel")->localPosition.y = 99;
    Game().PushStackTrans({Panel("SecondPagePanel"), Panel("FixedLevelPanel")});
    EXPECT_TRUE(RootParameter("BattleUIPanel"));
    EXPECT_FALSE(RootParameter("FixedLevelPanel"));
}

TEST_F(PanelStackTest, DailyModeAnimatesTheHudAsTheChapterGrid)
{
    // The swap here goes the other way: with this mode on, pushing the HUD raises the chapter
    // grid's parameter. The flag is set directly, without opening the daily challenge.
    DailyChallengePanelManager::Instance()->m_isNowAutoMode = true;
    Panel("SecondPagePanel")->localPosition.y = 100;
    Game().PushStackTrans({Panel("SecondPagePanel"), Panel("BattleUIPanel")});
    EXPECT_TRUE(RootParameter("FixedLevelPanel"));
    EXPECT_FALSE(RootParameter("BattleUIPanel"));
}

TEST_F(PanelStackTest, ShortListTreatsMissingEntriesAsNoListForThosePanels)
{
    // Put at index 0 first, so that finding it there after the push shows that NeitherChange left
    // the order alone.
    Panel("FixedLevelPanel")->SetAsFirstSibling();
    // One value for three panels: the second and third have no entry of their own in the list.
    Game().PushStackTrans({Panel("FixedLevelPanel"), SpyObject(), Panel("DailyChallengePanel")},
                          std::vector<T>{T::NeitherChange});
    // The listed panel follows its value...
    EXPECT_TRUE(Panel("FixedLevelPanel")->activeSelf());
    EXPECT_EQ(Panel("FixedLevelPanel")->GetSiblingIndex(), 0);
    // ...and the others are shown on top and initialised, none half done.
    EXPECT_TRUE(SpyObject()->activeSelf());
    EXPECT_TRUE(Panel("DailyChallengePanel")->activeSelf());
    EXPECT_TRUE(IsLastSibling(Panel("DailyChallengePanel")));
    EXPECT_EQ(spy->inits, 1);
    EXPECT_TRUE(DailyChallengePanelManager::Instance()->viewFlag());
    EXPECT_TRUE(RootParameter("SpyPanel"));
    // Being treated as if there were no list covers showing, order, animation and initialising,
    // but not the stack: the call did have a list, and nothing in it joins.
    EXPECT_EQ(StackNames().size(), 1u);

    // A push without a list hides the main menu, so the back that follows has something to reopen.
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    // An empty list is the extreme of a short one: the reopened panel has no value and is still
    // shown on top.
    Game().BacktoForward(std::vector<T>{});
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());
    EXPECT_TRUE(IsLastSibling(Panel("MainUIPanel")));
}

TEST_F(PanelStackTest, CameraShakeSetsAndClearsItsParameter)
{
    Game().ShakeMainCmr(true);
    EXPECT_TRUE(RootParameter("CameraShake"));
    Game().ShakeMainCmr(false);
    EXPECT_FALSE(RootParameter("CameraShake"));
    // The shake clip clears it by itself too.
    Game().ShakeMainCmr(true);
    loop->Advance(0.5);
    EXPECT_FALSE(RootParameter("CameraShake"));
}

TEST_F(PanelStackTest, EntryAnimationParametersAreResetWhenTheClipEnds)
{
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    EXPECT_TRUE(RootParameter("FixedLevelPanel"));
    // The end of the clip clears the parameters, not a later push. A test that wants to see them
    // must read them before it advances the loop.
    loop->Advance(0.5);
    EXPECT_FALSE(RootParameter("FixedLevelPanel"));
    EXPECT_FALSE(RootParameter("SecondPagePanel"));
}

} // namespace
} // namespace Rillway::Testing
