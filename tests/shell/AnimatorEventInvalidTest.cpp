// The animation-event receiver: the hint effects it plays, the events its clips
// call, and the win sequence that opens the screen after a won level.
#include "board/BoardGame.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/ScoreUIPanelManager.h"

#include <gmock/gmock.h>

#include <set>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Tests the receiver of animation events in two ways. The first part builds receivers by hand
// under a made-up piece and calls their methods and events directly, reading back the animator
// parameters, scale and visibility. The second part plays whole levels: it taps the source, waits
// for the water and the win sequence, then looks at the top of the panel stack and the stored
// profile. Several tests win twice in one run, because the second win takes another road than the
// first.
class ReceiverTest : public BoardGame {
protected:
    void SetUp() override { StartGame(FixedLevels({"S> I0 E"})); }

    // A receiver under a piece-like parent with a picture, as the templates have.
    AnimatorEventInvalid* Probe(PumpType pType, const std::string& pName = "probe")
    {
        GameObject* parent = root->CreateChild(pName + " piece");
        // The receiver's MidDeplayParent event switches off the picture on its parent, so the
        // parent needs an Image.
        parent->AddComponent<Image>();
        GameObject* effect = parent->CreateChild(pName);
        // Starting hidden makes activeSelf tell whether the receiver itself switched the effect
        // on.
        effect->SetActive(false);
        effect->AddComponent<Animator>();
        auto* receiver = effect->AddComponent<AnimatorEventInvalid>();
        receiver->Init(pType);
        return receiver;
    }
    bool Parameter(AnimatorEventInvalid* pReceiver, const std::string& pName) { return pReceiver->m_Anim->GetBool(pName); }
    std::vector<std::string> UnhandledLines()
    {
        // Collects from the whole log of the test, so lines from earlier events stay in the
        // result.
        std::vector<std::string> lines;
        for (const std::string& line : services.log.Lines())
            if (line.find("has no handler") != std::string::npos)
                lines.push_back(line);
        return lines;
    }
};

TEST_F(ReceiverTest, EveryEventOfTheGamesClipsHasAHandler)
{
    std::set<std::string> events;
    const Json animations = Resources::LoadJson("animations");
    for (const auto& [name, clip] : animations.at("clips").items())
        for (const auto& event : clip.value("events", Json::array()))
            events.insert(event.at("name").get<std::string>());
    // With no events found, the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(events.empty());
    AnimatorEventInvalid* receiver = Probe(PumpType::None);
    for (const std::string& event : events)
        receiver->OnAnimationEvent(event);
    EXPECT_THAT(UnhandledLines(), testing::IsEmpty());

    // An unknown name must produce the line the filter looks for; otherwise the empty result above
    // would prove nothing.
    receiver->OnAnimationEvent("NoSuchEvent");
    EXPECT_THAT(UnhandledLines(), ElementsAre(HasSubstr("\"NoSuchEvent\" on GameRoot/probe piece/probe")));
}

// One kind of piece with the animator parameters its break and circle effects should set.
struct KindCase {
    PumpType kind;
    const char* broke;  // the break parameter, or "" when the kind does not break
    const char* circle; // the circle parameter, or ""
};

// GoogleTest finds this by the argument's type and uses it to print the case in messages, in place
// of the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << static_cast<int>(c.kind); }

class KindEffectTest : public ReceiverTest, public testing::WithParamInterface<KindCase> {};

TEST_P(KindEffectTest, BreakLightAndCircleFollowThePieceKind)
{
    const KindCase& c = GetParam();
    // Only the two pump kinds have an empty break name, so this tells pipes from pumps.
    const bool pipe = *c.broke != '\0';
    for (bool fourWide : {false, true}) {
        // The board width is set before the effects play, since it decides their scale: 5.1
        // against 3.5 for the break, and 2.55 against 1.7 for the light.
        Store().m_isSheet4X6 = fourWide;
        AnimatorEventInvalid* receiver = Probe(c.kind);
        GameObject* effect = receiver->gameObject();

        receiver->PlayExplodeAnim();
        const float broke = fourWide ? 5.1f : 3.5f;
        // The scale is expected for pumps too, although their effect stays hidden.
        EXPECT_EQ(effect->localScale, (Vec3{broke, broke, 1}));
        EXPECT_EQ(effect->activeSelf(), pipe);
        for (const char* name : {"straightBroke", "curveBroke"})
            EXPECT_EQ(Parameter(receiver, name), std::string(name) == c.broke) << name;
        receiver->OnAnimationEvent("ResetExplodeAnim");
        EXPECT_FALSE(Parameter(receiver, "straightBroke") || Parameter(receiver, "curveBroke"));

        // The break may have left the effect shown, so it is hidden again to let the next
        // visibility check speak for the light alone.
        effect->SetActive(false);
        receiver->LightAfterLighting();
        const float lit = fourWide ? 2.55f : 1.7f;
        EXPECT_EQ(effect->localScale, (Vec3{lit, lit, 1}));
        EXPECT_EQ(effect->activeSelf(), pipe);

        receiver->OnAnimationEvent("PlayCircleAnim");
        for (const char* name : {"10", "30"})
            EXPECT_EQ(Parameter(receiver, name), std::string(name) == c.circle) << name;
        receiver->OnAnimationEvent("ResetCircleAnim");
        EXPECT_FALSE(Parameter(receiver, "10") || Parameter(receiver, "30"));
    }
}

// The double pipes share the parameters of the single pipe of the same shape, straight or curved.
INSTANTIATE_TEST_SUITE_P(Kinds, KindEffectTest,
                         testing::Values(KindCase{PumpType::SingleLine, "straightBroke", "10"},
                                         KindCase{PumpType::SingleCurve, "curveBroke", "30"},
                                         KindCase{PumpType::DoubleLine, "straightBroke", "10"},
                                         KindCase{PumpType::DoubleCurve, "curveBroke", "30"},
                                         KindCase{PumpType::StartPump, "", ""}, KindCase{PumpType::EndPump, "", ""}));

TEST_F(ReceiverTest, ExplosionsShakeTheViewOncePerShowingOfTheHud)
{
    // Two receivers stand for two pieces breaking under the same hint: the second still hides its
    // piece but must not shake the view again.
    AnimatorEventInvalid* first = Probe(PumpType::SingleLine, "first");
    AnimatorEventInvalid* second = Probe(PumpType::SingleCurve, "second");
    first->OnAnimationEvent("MidDeplayParent");
    EXPECT_FALSE(first->gameObject()->parent()->GetComponent<Image>()->enabled);
    EXPECT_TRUE(RootParameter("CameraShake"));
    // The shake has to end first, or the parameter left by the first piece could not be told from
    // a new shake by the second.
    Wait(0.5);
    ASSERT_FALSE(RootParameter("CameraShake")) << "the shake clip clears its parameter";
    second->OnAnimationEvent("MidDeplayParent");
    EXPECT_FALSE(second->gameObject()->parent()->GetComponent<Image>()->enabled);
    EXPECT_FALSE(RootParameter("CameraShake"));

    // Init stands for the HUD being shown again, after which one more shake is allowed.
    BattleUIPanelManager::Instance()->Init();
    first->OnAnimationEvent("MidDeplayParent");
    EXPECT_TRUE(RootParameter("CameraShake"));
}

TEST_F(ReceiverTest, LightingEndWithoutARequestOnlyClearsTheHintsFlag)
{
    AnimatorEventInvalid* receiver = Probe(PumpType::SingleLine);
    receiver->gameObject()->SetActive(true);
    // The flag is set by hand, with no lighting requested from the receiver. The end event then
    // clears the flag but leaves the effect shown, unlike the end of a requested charge in the
    // next test.
    BattleUIPanelManager::Instance()->_isNowLightning = true;
    receiver->OnAnimationEvent("CompleteCommonLightingAnim");
    EXPECT_FALSE(BattleUIPanelManager::Instance()->_isNowLightning);
    EXPECT_TRUE(receiver->gameObject()->activeSelf());
}

TEST_F(ReceiverTest, ChargeOfAPieceRemovedMeanwhileEndsQuietly)
{
    PlayLevel(1);
    WaitForSearch();
    AnimatorEventInvalid* charge = Probe(PumpType::SingleLine, "charge");
    AnimatorEventInvalid* light = Probe(PumpType::SingleLine, "light");
    // The charge is given the light to start at its end and the piece at (0, 1) that it belongs
    // to.
    charge->PlayCommonLightingAnim({light}, At(0, 1));
    // Loading the level again replaces the board while the charge still refers to the old piece,
    // and the frame after it lets the removal finish.
    PlayLevel(1);
    Frame();
    charge->OnAnimationEvent("CompleteCommonLightingAnim");
    // With its piece gone, the charge still goes out and the light still comes on.
    EXPECT_FALSE(charge->gameObject()->activeSelf());
    EXPECT_TRUE(light->gameObject()->activeSelf());
}

// The win sequence, from the water reaching the sink to the screen it opens.
class WinSequenceTest : public BoardGame {
protected:
    // Starts the level, lets the search finish and taps the source. The 3 s cover the water's run
    // and the sequence up to the screen it opens.
    void Win()
    {
        PlayLevel(1);
        WaitForSearch();
        ASSERT_EQ(Tap(0, 0), "");
        Wait(3);
    }
    std::vector<std::string> TopEntry()
    {
        std::vector<std::string> names;
        // The entries are held in a local for the loop, since back() refers into them. The loop
        // keeps the order of the panels within the entry.
        const auto entries = Game().StackEntries();
        for (GameObject* panel : entries.back())
            names.push_back(panel->name());
        return names;
    }
};

TEST_F(WinSequenceTest, ChapterWinOpensTheLevelCompleteScreenWithTheStarsEarned)
{
    // Any value but 0 would do here: it makes the reset by the win visible at the end.
    services.memoryPrefs.SetInt("TodayJumpRateCount", 7);
    StartGame(FixedLevels({"S> I1 E"}));
    PlayLevel(1);
    WaitForSearch();
    // Three taps, an odd number, bring the straight pipe into line and cost stars. Winning with
    // one star shows that the screen takes the earned count and not a full three.
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_EQ(Tap(0, 1), "");
    const int stars = BattleUIPanelManager::Instance()->GetCurrGetStar();
    ASSERT_EQ(stars, 1);
    ASSERT_EQ(Tap(0, 0), "");
    Wait(3);
    EXPECT_THAT(TopEntry(), ElementsAre("ScoreUIPanel"));
    EXPECT_TRUE(Panel("ScoreUIPanel")->activeSelf());
    EXPECT_EQ(ScoreUIPanelManager::Instance()->m_stars, stars);
    // With -1 as the default, the 0 must have been stored and cannot come from a missing key.
    EXPECT_EQ(services.memoryPrefs.GetInt("TodayJumpRateCount", -1), 0);
    // The won board and its HUD stay drawn beneath the screen, over the grid.
    EXPECT_TRUE(Panel("RillwayGamePanel")->activeSelf());
    EXPECT_TRUE(Panel("BattleUIPanel")->activeSelf());
    // Siblings with a higher index are drawn later, so the board and the HUD must lie between the
    // grid and the screen.
    const int grid = Panel("FixedLevelPanel")->GetSiblingIndex();
    const int screen = Panel("ScoreUIPanel")->GetSiblingIndex();
    for (const char* panel : {"RillwayGamePanel", "BattleUIPanel"}) {
        EXPECT_GT(Panel(panel)->GetSiblingIndex(), grid) << panel;
        EXPECT_LT(Panel(panel)->GetSiblingIndex(), screen) << panel;
    }
}

TEST_F(WinSequenceTest, WinWithTheHighestLevelAt25OffersTheDailyPassOnceARun)
{
    // The stored highest level of 25 makes this win offer the daily pass in place of the score
    // screen.
    services.memoryPrefs.SetInt("HowManyFixedLevel", 25);
    services.memoryPrefs.SetInt("TodayJumpRateCount", 7);
    StartGame(FixedLevels({"S> I0 E"}));
    Win();
    EXPECT_THAT(TopEntry(), ElementsAre("ConfigUIPanel"));
    EXPECT_EQ(ConfigUIPanelManager::Instance()->_configType, ConfigType::DailyPassConfig);
    // The count is left alone on this road, while a win that opens the score screen sets it to 0.
    EXPECT_EQ(services.memoryPrefs.GetInt("TodayJumpRateCount"), 7);
    EXPECT_EQ(Game().m_currMaxFixedLevel, 26);
    EXPECT_EQ(services.memoryPrefs.GetInt("HowManyFixedLevel"), 25) << "raised in memory only";

    // The second win in the same run goes to the score screen as usual.
    Win();
    EXPECT_THAT(TopEntry(), ElementsAre("ScoreUIPanel"));
}

TEST_F(WinSequenceTest, DailyWinPaysItsRewardOnceThenReturnsToTheList)
{
    LevelDailyData daily;
    // Five challenges, each with a level for one day, so day 1 is the only day that can be played.
    daily.challengeLevel.resize(5);
    for (auto& challenge : daily.challengeLevel)
        challenge.levelDataInfo.push_back(LevelFromPicture("S> I0 E"));
    StartGame(FixedLevels({"S> I0 E"}), daily);
    // Entering the list builds the day's results.
    DailyChallengePanelManager::Instance()->Init();
    auto winDaily = [&] {
        PlayDaily(1, 1);
        WaitForSearch();
        ASSERT_EQ(Tap(0, 0), "");
        Wait(3);
    };
    winDaily();
    EXPECT_THAT(TopEntry(), ElementsAre("ConfigUIPanel"));
    EXPECT_EQ(ConfigUIPanelManager::Instance()->_configType, ConfigType::CoinGainConfig);
    // The message carries the reward, and the coins rise by the same 10, from 100 to 110.
    EXPECT_EQ(ConfigUIPanelManager::Instance()->_msg, "10");
    EXPECT_EQ(Game().PlayerCoins(), 110);
    EXPECT_EQ(DailyChallengePanelManager::Instance()->m_ChallengeList.front(), "1,3,10");

    // The level has been paid, so the same win adds no coins and opens the list in place of the
    // reward panel.
    winDaily();
    EXPECT_THAT(TopEntry(), ElementsAre("DailyChallengePanel", "SecondPagePanel"));
    EXPECT_EQ(Game().PlayerCoins(), 110);
}

TEST_F(WinSequenceTest, ReplaysOfAPaidDailyLevelLeaveTheStackAsTheFirstRoadDid)
{
    LevelDailyData daily;
    daily.challengeLevel.resize(5);
    for (auto& challenge : daily.challengeLevel)
        challenge.levelDataInfo.push_back(LevelFromPicture("S> I0 E"));
    StartGame(FixedLevels({"S> I0 E"}), daily);
    // From the menu into the list, then its first level, as a player goes.
    Game().PushStackTrans({Panel("DailyChallengePanel"), Panel("SecondPagePanel")});
    // The whole stack is remembered and not just its top, so an entry left behind lower down is
    // noticed as well.
    const auto listed = Game().StackEntries();
    auto winFromTheList = [&] {
        PlayDaily(1, 1);
        WaitForSearch();
        ASSERT_EQ(Tap(0, 0), "");
        Wait(3);
    };
    winFromTheList();
    ASSERT_THAT(TopEntry(), ElementsAre("ConfigUIPanel"));
    // Closing the reward panel must lead back to the very stack the player came from.
    ConfigUIPanelManager::Instance()->OncloseCallBack();
    ASSERT_EQ(Game().StackEntries(), listed);

    // Repeating the replay shows a stack that grows by one entry a round, which a single replay
    // could hide from the later back step.
    for (int replay = 1; replay <= 3; ++replay) {
        winFromTheList();
        EXPECT_EQ(Game().StackEntries(), listed) << "replay " << replay;
        EXPECT_TRUE(Panel("DailyChallengePanel")->activeSelf());
        EXPECT_TRUE(Panel("SecondPagePanel")->activeSelf());
    }
    EXPECT_EQ(Game().PlayerCoins(), 110) << "paid once";
    Game().BacktoForward();
    EXPECT_THAT(TopEntry(), ElementsAre("MainUIPanel")) << "one back leaves the list";
}

TEST_F(WinSequenceTest, APaidDailyWinShowsTheListUnderTheSecondPageInPlaceOfTheBoard)
{
    LevelDailyData daily;
    daily.challengeLevel.resize(5);
    for (auto& challenge : daily.challengeLevel)
        challenge.levelDataInfo.push_back(LevelFromPicture("S> I0 E"));
    StartGame(FixedLevels({"S> I0 E"}), daily);
    DailyChallengePanelManager::Instance()->Init();
    GameObject* back = Panel("SecondPagePanel/Contain/back_Button");
    auto winDaily = [&] {
        PlayDaily(1, 1);
        WaitForSearch();
        ASSERT_EQ(Tap(0, 0), "");
        Wait(3);
    };
    // Level 1 paid already; entered from the list, or straight from the menu.
    winDaily();
    for (bool fromTheList : {true, false}) {
        SCOPED_TRACE(fromTheList ? "from the list" : "from the menu");
        // Going back until one entry is left gives both cases the same start, at the main menu.
        while (Game().StackEntries().size() > 1)
            Game().BacktoForward();
        if (fromTheList)
            Game().PushStackTrans({Panel("DailyChallengePanel"), Panel("SecondPagePanel")});
        winDaily();
        EXPECT_TRUE(Panel("DailyChallengePanel")->activeSelf());
        EXPECT_FALSE(Panel("BattleUIPanel")->activeSelf());
        EXPECT_FALSE(Panel("RillwayGamePanel")->activeSelf());
        // The coin count and the way back stay on top of the list.
        EXPECT_GT(Panel("SecondPagePanel")->GetSiblingIndex(), Panel("DailyChallengePanel")->GetSiblingIndex());
        // An empty refusal means that the tap reached the button, so no other panel lies over it.
        EXPECT_EQ(InputRouter::TapObject(*scene, back, root).refusal, "");
        EXPECT_THAT(TopEntry(), ElementsAre("MainUIPanel"));
    }
}

TEST_F(WinSequenceTest, ScreenClosedEarlyPlaysItsEntryAndFireworkAgainAtTheNextWin)
{
    StartGame(FixedLevels({"S> I0 E", "S> I0 E"}));
    ScoreUIPanelManager& score = *ScoreUIPanelManager::Instance();
    auto winUntilTheScreenOpens = [&] {
        WaitForSearch();
        ASSERT_EQ(Tap(0, 0), "");
        // Stepping by single frames stops in the frame that opens the screen, so the waits after
        // it are measured from the opening. The limit of 600 frames keeps a screen that never
        // opens from hanging the test.
        for (int frame = 0; frame < 600 && TopEntry() != std::vector<std::string>{"ScoreUIPanel"}; ++frame)
            Frame();
        ASSERT_THAT(TopEntry(), ElementsAre("ScoreUIPanel"));
    };
    PlayLevel(1);
    winUntilTheScreenOpens();
    // About the earliest tap the screen takes: its mask goes 0.3 s after the first star.
    Wait(0.7);
    // Back to the list, which hides the screen before its entry clip has ended.
    ASSERT_EQ(InputRouter::TapObject(*scene, Panel("ScoreUIPanel/Image/closeButton"), root).refusal, "");
    // The screen must be hidden at this point, with its entry clip cut short, for the next win to
    // show whether the clip starts over.
    ASSERT_FALSE(Panel("ScoreUIPanel")->activeSelf());
    PlayLevel(2);
    winUntilTheScreenOpens();
    // The firework has just started over, small, not gone on from where it was hidden.
    Wait(0.55);
    EXPECT_TRUE(Panel("ScoreUIPanel/Image/Effect_Win")->activeSelf());
    // A firework that went on from where it was hidden would already be larger than this.
    EXPECT_LT(Panel("ScoreUIPanel/Image/Effect_Win")->localScale.x, 0.6f);
    Wait(1);
    // All three stars being shown means that the second entry ran through to its end.
    EXPECT_EQ(score.ShownStarCount(), 3);
}

} // namespace
} // namespace Rillway::Testing
