// The tutorial overlay: the copy it draws of the control to press, its finger, and
// what a tap on the highlight leaves of the panels beneath it.
#include "platform/Image.h"
#include "platform/InputRouter.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/NewBieGuidePanelManager.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using T = PushStackType;

// A panel that counts its showings.
class CountingPanelManager : public ComponentOf<CountingPanelManager>, public ManagerHandler {
public:
    // Counting here lets the highlight test tell a panel that is merely shown again from one that
    // is initialised again.
    void Init() override { ++inits; }
    void FindView() override {}
    void AddEventListener() override {}
    void Dispose() override {}
    int inits = 0;
};

// Points the overlay at a control built by Target, pushes it onto the panel stack and taps its
// highlight through the input router. Point must come before TapHighlight, as it supplies the data
// and shows the overlay. The tap closes the overlay, so a test can point it at a second control
// afterwards and see what the first one left behind.
class TutorialOverlayTest : public GameFixture {
protected:
    void SetUp() override { LoadGame(); }

    NewBieGuidePanelManager& Guide() { return *NewBieGuidePanelManager::Instance(); }
    GameObject* Overlay() { return Panel("NewBieGuidePanel"); }
    GameObject* Copy() { return Panel("NewBieGuidePanel/myClickImg/myClickTargetImg"); }
    GameObject* Finger() { return Panel("NewBieGuidePanel/myClickImg/Finger"); }

    // A control somewhere on the screen, turned, stretched and sized unlike the overlay's copy.
    Image* Target(const std::string& pName, Vec2 pNativeSize = {})
    {
        // The holder makes the target's local values differ from its place on the screen. Relative
        // to the root the target sits at x = 100 + 0.8 * 50 = 140 and y = -200 + 0.8 * 25 = -180.
        GameObject* holder = root->CreateChild(pName + " holder");
        holder->localPosition = {100, -200, 0};
        holder->localScale = {0.8f, 0.8f, 1};
        GameObject* target = holder->CreateChild(pName);
        target->localPosition = {50, 25, 0};
        target->angle = -90;
        target->localScale = {1.5f, 0.5f, 1};
        target->size = {77, 55};
        auto* image = target->AddComponent<Image>();
        image->sprite = pName;
        image->nativeSize = pNativeSize;
        image->raycastTarget = false;
        return image;
    }
    // As the steps show the overlay: the data, then a push of the overlay alone.
    void Point(Image* pTarget, bool pSetSizeEqulParent, std::function<void()> pCallBack = {})
    {
        Guide().SetData(pTarget, std::move(pCallBack), pSetSizeEqulParent);
        // The one-value list gives the overlay a stack entry of its own and draws it on top while
        // the entry beneath stays visible. A push without a list would hide that entry.
        Game().PushStackTrans({Overlay()}, std::vector<T>{T::ChangeStackChangeShow});
    }
    // Returns the router's refusal text, so an assertion on it stops a test whose tap did not get
    // through.
    std::string TapHighlight() { return InputRouter::TapObject(*scene, Panel("NewBieGuidePanel/myClickImg"), root).refusal; }
};

TEST_F(TutorialOverlayTest, CopySizeModeCopiesTheTargetsTurnScaleAndSizeOverIt)
{
    Image* target = Target("piece");
    Point(target, true);
    EXPECT_EQ(Copy()->GetComponent<Image>()->sprite, "piece");
    EXPECT_EQ(Copy()->angle, -90);
    // The copy takes the target's own scale, without the holder's 0.8: it gets 1.5 and 0.5, not
    // 1.2 and 0.4.
    EXPECT_EQ(Copy()->localScale, (Vec3{1.5f, 0.5f, 1}));
    EXPECT_EQ(Copy()->size, (Vec2{77, 55}));
    // The two objects have different parents, so their places are compared in world space. The
    // position goes to the highlight, and the copy hangs beneath it.
    EXPECT_EQ(Panel("NewBieGuidePanel/myClickImg")->WorldPosition(), target->gameObject()->WorldPosition());
}

TEST_F(TutorialOverlayTest, NaturalSizeModeDrawsThePictureUprightAtItsOwnSize)
{
    // Showing the turned and stretched piece first leaves -90 degrees and an uneven scale on the
    // copy. The second call has to overwrite both, which a fresh overlay would not prove.
    Point(Target("piece"), true);
    ASSERT_EQ(TapHighlight(), "");
    // In this mode the size comes from the image's native 33 by 44, not from the 77 by 55 of the
    // target object.
    Point(Target("coin", {33, 44}), false);
    EXPECT_EQ(Copy()->GetComponent<Image>()->sprite, "coin");
    EXPECT_EQ(Copy()->angle, 0);
    EXPECT_EQ(Copy()->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(Copy()->size, (Vec2{33, 44}));
}

TEST_F(TutorialOverlayTest, FingerShowsWithTheOverlayAndGoesWithIt)
{
    ASSERT_FALSE(Finger()->activeSelf());
    Point(Target("piece"), true);
    EXPECT_TRUE(Finger()->activeSelf());
    ASSERT_EQ(TapHighlight(), "");
    EXPECT_FALSE(Finger()->activeSelf());
}

TEST_F(TutorialOverlayTest, HighlightTapShowsThePanelsBeneathOnTopAsTheyWereThenRunsTheCallback)
{
    std::vector<GameObject*> beneath;
    std::vector<CountingPanelManager*> counters;
    for (const char* name : {"PanelA", "PanelB", "PanelC"}) {
        GameObject* panel = root->CreateChild(name);
        panel->SetActive(false);
        counters.push_back(panel->AddComponent<CountingPanelManager>());
        beneath.push_back(panel);
    }
    // Pushed without a list, the three panels form one stack entry and are initialised once, which
    // is where the count of 1 expected after the tap comes from.
    Game().PushStackTrans(beneath);
    bool overlayGoneFirst = false;
    int calls = 0;
    Point(Target("piece"), true, [&] {
        ++calls;
        // Read inside the callback, because after the tap it would no longer show which came
        // first.
        overlayGoneFirst = !Overlay()->activeSelf();
    });
    // Something else has since been drawn over the panels beneath.
    for (GameObject* panel : beneath)
        panel->SetAsFirstSibling();
    // A marker that an entry animation for the panels would overwrite.
    Game().m_anim->m_currPanelAnimNames = {"before the tap"};

    ASSERT_EQ(TapHighlight(), "");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(overlayGoneFirst);
    // The overlay's entry has left the stack and the three panels are its top again.
    EXPECT_EQ(Game().StackEntries().back(), beneath);
    for (std::size_t i = 0; i < beneath.size(); ++i) {
        EXPECT_TRUE(beneath[i]->activeSelf()) << i;
        EXPECT_EQ(counters[i]->inits, 1) << i << " is not initialised again";
        // The three panels must take the last three places in their pushed order: with ten
        // children under the root these are 7, 8 and 9.
        EXPECT_EQ(beneath[i]->GetSiblingIndex(), root->childCount() - 3 + static_cast<int>(i)) << i << " is drawn on top";
    }
    EXPECT_THAT(Game().m_anim->m_currPanelAnimNames, testing::ElementsAre("before the tap")) << "no entry animation";
}

TEST_F(TutorialOverlayTest, TapWithoutACallbackOnlyClosesTheOverlay)
{
    // Point's default is an empty std::function, and calling one throws, so the tap has to check
    // for it.
    Point(Target("piece"), true);
    ASSERT_EQ(TapHighlight(), "");
    EXPECT_FALSE(Overlay()->activeSelf());
}

} // namespace
} // namespace Rillway::Testing
