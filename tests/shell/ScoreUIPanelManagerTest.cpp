// The level-complete screen: its openings count, its interstitials, the star
// reveal's timing, the rating prompt after level 4, and where replay (with its
// rewarded video), next and close lead.
#include "ads/AdsFixture.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/InputRouter.h"
#include "platform/Text.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/NewBieGuidePanelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "shell/SecondPagePanelManager.h"
#include "support/ShippedCatalogues.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Rillway::Testing {
namespace {

using T = PushStackType;
using testing::ElementsAre;

// Drives the game's panels the way a player would: a level is picked on a list, the screen opens
// over its board, time moves on and buttons are tapped by object path. PlayLevel or PlayDaily has
// to come before the first OpenAfterWin, which takes the top stack entry off and counts on it
// being the board's.
class ScoreUIPanelManagerTest : public AdsFixture {
protected:
    void SetUp() override
    {
        // The catalogues go in before the game starts, as the levels and clips the tests use come
        // from them.
        UseShippedCatalogues();
        Begin();
    }
    // A fresh game (again, after a test has chosen its advert configuration).
    void Begin(const std::function<void(AdNetworkSimSettings&)>& tune = {})
    {
        StartGame(tune);
        // A player past the tutorial and the hint guides.
        auto* guide = NewBieGuidePanelManager::Instance();
        // Set after StartGame, so every Begin sets them again for the game it has just started.
        guide->_hasGuidePump = guide->_hasGuideWater = guide->_hasGuide4TipsTrans = guide->_hasGuideExplode = true;
    }

    ScoreUIPanelManager& Score() { return *ScoreUIPanelManager::Instance(); }
    RillwayGamePanelManager& Board() { return *RillwayGamePanelManager::Instance(); }
    DailyChallengePanelManager& Daily() { return *DailyChallengePanelManager::Instance(); }

    // A chapter level chosen on the grid.
    void PlayLevel(int level)
    {
        // The list and the second page go in as one entry beneath the board; that entry is what
        // the close button is expected to come back to.
        Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
        FixedLevelPanelManager::Instance()->OnClickGridCell(level);
    }
    // A daily level chosen on the list.
    void PlayDaily(int level)
    {
        Game().PushStackTrans({Panel("DailyChallengePanel"), Panel("SecondPagePanel")});
        Daily().PlayDailyLevel(level, Game()._loginDays);
    }
    // What the end of the win sequence does: the screen opens over the board.
    void OpenAfterWin(int stars)
    {
        // The star count has to be in place before the screen opens, since opening starts the
        // entry clip and an event in that clip starts the reveal.
        Score().SetData(stars);
        // The board's entry comes off and one with the same three panels plus the screen goes on,
        // so the stack keeps its depth. Each pushed panel has its own type: the board's three stay
        // as they are and only the screen, last in the list, changes.
        Game().BacktoForward(std::vector<T>{T::NeitherChange, T::NeitherChange});
        Game().PushStackTrans({Panel("SecondPagePanel"), Panel("BattleUIPanel"), Panel("RillwayGamePanel"),
                               Panel("ScoreUIPanel")},
                              std::vector<T>{T::NeitherChange, T::NeitherChange, T::NeitherChange,
                                             T::ChangeStackChangeShow});
    }
    // When the entry clip fires an event, from the opening.
    double EntryEventTime(const std::string& name)
    {
        // The time is read from the clip itself, so the tests follow the clip if its events move.
        const AnimationClip* clip = AnimationLibrary::Game().ClipFor("ScoreUIPanel", "ScoreUIPanel");
        // A function that returns a value cannot use ASSERT, so a missing clip is recorded as a
        // failure and the loop runs over an empty list instead of a null clip. The failure below
        // is then added too, and 0 comes back.
        EXPECT_NE(clip, nullptr);
        for (const auto& ev : clip ? clip->events : std::vector<AnimationEvent>{})
            if (ev.name == name)
                return ev.time;
        ADD_FAILURE() << "the entry clip fires no " << name;
        return 0;
    }
    // The zero point for the star timings below; tests add a small margin such as 0.02 s so that
    // the loop has gone past the event.
    double RevealStart() { return EntryEventTime("PlayScorePanelStars"); }
    // Reads each star's own flag and not whether the screen around it is shown, so it can still
    // tell that the stars were reset once the screen is away.
    std::vector<bool> StarsShown()
    {
        std::vector<bool> shown;
        for (int i = 1; i <= 3; ++i)
            shown.push_back(Panel("ScoreUIPanel/star" + std::to_string(i))->activeSelf());
        return shown;
    }
    std::vector<bool> LightsShown()
    {
        std::vector<bool> shown;
        for (int i = 1; i <= 3; ++i)
            shown.push_back(Panel("ScoreUIPanel/star" + std::to_string(i) + "/StarLighting")->activeSelf());
        return shown;
    }
    bool Shown(const std::string& path) { return Panel(path)->activeSelf(); }
    // False when the press does not reach the object, for instance while the mask lies over a
    // button. Tests assert the result where the button has to be within reach.
    bool Tap(const std::string& path) { return InputRouter::TapObject(*scene, Panel(path), root).delivered; }
    // The last entry is the top of the stack, and its names come in the order they were pushed.
    // The stack must not be empty.
    std::vector<std::string> TopEntry()
    {
        std::vector<std::string> names;
        auto entries = Game().StackEntries();
        for (GameObject* p : entries.back())
            names.push_back(p->name());
        return names;
    }
    // The list takes the place of the board and its HUD, which no stack entry
    // holds any more, and the second page sits on top.
    void ExpectInPlaceOfTheBoard(const std::string& list)
    {
        EXPECT_TRUE(Shown(list));
        EXPECT_FALSE(Shown("RillwayGamePanel"));
        EXPECT_FALSE(Shown("BattleUIPanel"));
        // Later siblings are drawn over earlier ones, so the last index under the root means in
        // front of the list.
        EXPECT_EQ(Panel("SecondPagePanel")->GetSiblingIndex(), root->childCount() - 1);
    }
    // Compares whole lines, and the log is not cleared between openings, so the counts in a loop
    // are running totals.
    int Count(const std::string& line)
    {
        const auto& lines = services.log.Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(ScoreUIPanelManagerTest, EverySecondOpeningShowsThePlugInInterstitial)
{
    // With no rules given, the policy has no EndGame placement to show, which leaves the plug-in's
    // own interstitial as the one under test.
    UseConfig(TestConfig({}, true));
    Begin();
    // The plug-in shows what was loaded at its last request: one advert here.
    Plugin().RequestInterstitial();
    Advance(1.1);
    std::vector<int> counts;
    for (int opening = 1; opening <= 4; ++opening) {
        PlayLevel(3);
        OpenAfterWin(3);
        counts.push_back(Score().gameplayed);
        // Integer division gives 0, 1, 1, 2 for openings 1 to 4, so the line is logged at the
        // second and the fourth. Only the second has an advert to show; by the fourth the single
        // loaded one is used up.
        EXPECT_EQ(Count("intercoming"), opening / 2) << opening;
        EXPECT_EQ(Networks().Showing().has_value(), opening == 2) << opening;
        // Long enough for the advert to end and the mask to go, as either would keep the close
        // button out of reach.
        Advance(6);
        ASSERT_TRUE(Tap("ScoreUIPanel/Image/closeButton")) << opening;
    }
    // The counter is read after each opening: it goes to 1, then reaches 2 and is set back to 0.
    // The log line is written before the reset, which is why it shows 1 and 2 twice each and never
    // 0.
    EXPECT_THAT(counts, ElementsAre(1, 0, 1, 0));
    EXPECT_EQ(Count("Gameplayed equals to : 1"), 2);
    EXPECT_EQ(Count("Gameplayed equals to : 2"), 2);
    EXPECT_EQ(Count("Ads: Plugin show inter"), 1);
}

TEST_F(ScoreUIPanelManagerTest, EveryOpeningAsksTheEndGamePlacement)
{
    // Count 1: every second request passes the rule.
    UseConfig(TestConfig({Rule("EndGame", "Count", 1)}, false));
    Begin();
    Advance(1.1);
    for (int opening = 1; opening <= 4; ++opening) {
        const bool shows = opening % 2 == 0;
        PlayLevel(3);
        OpenAfterWin(3);
        EXPECT_EQ(Networks().Showing().has_value(), shows) << opening;
        // The total lags by one while an advert is up. At opening 2 it is still 1 and becomes 2
        // after the six seconds; at opening 3 nothing shows and it is 3 straight away.
        EXPECT_EQ(Count("Show Complete"), opening - (shows ? 1 : 0)) << "at once when nothing shows";
        Advance(6);
        EXPECT_EQ(Count("Show Complete"), opening) << "and when the advert closes";
        ASSERT_TRUE(Tap("ScoreUIPanel/Image/closeButton")) << opening;
    }
    EXPECT_EQ(Networks().Shown().size(), 2u);
}

TEST_F(ScoreUIPanelManagerTest, StarsAppearOneByOneAndTheMaskGoesAfterTheFirst)
{
    PlayLevel(3);
    OpenAfterWin(2);
    const double start = RevealStart();
    EXPECT_TRUE(Shown("ScoreUIPanel/mask"));
    EXPECT_THAT(StarsShown(), ElementsAre(false, false, false));
    // The first star comes with the event itself, without a delay of its own.
    loop->Advance(start + 0.02);
    EXPECT_THAT(StarsShown(), ElementsAre(true, false, false));
    EXPECT_THAT(LightsShown(), ElementsAre(true, false, false));
    EXPECT_TRUE(Shown("ScoreUIPanel/mask"));
    // The mask covers the buttons until the reveal has gone on.
    EXPECT_FALSE(Tap("ScoreUIPanel/NextBtn"));
    // Stars are 0.3 s apart. This step reaches 0.27 s after the event, still one star; the next
    // reaches 0.33 s, when the second star is out and the mask has gone.
    loop->Advance(0.25);
    EXPECT_THAT(StarsShown(), ElementsAre(true, false, false));
    loop->Advance(0.06);
    EXPECT_THAT(StarsShown(), ElementsAre(true, true, false));
    EXPECT_FALSE(Shown("ScoreUIPanel/mask"));
    // More time must not bring a third star for a two-star result.
    loop->Advance(1);
    EXPECT_THAT(StarsShown(), ElementsAre(true, true, false));
    EXPECT_EQ(Score().ShownStarCount(), 2);
}

TEST_F(ScoreUIPanelManagerTest, TheEntryClipSetsTheFireworkOff)
{
    PlayLevel(3);
    OpenAfterWin(3);
    GameObject* firework = Panel("ScoreUIPanel/Image/Effect_Win");
    EXPECT_FALSE(firework->activeSelf());
    loop->Advance(EntryEventTime("SetFireWorkScore") + 0.02);
    EXPECT_TRUE(firework->activeSelf());
    // Showing the object is not enough: the animator's flag has to be set as well.
    EXPECT_TRUE(firework->GetComponent<Animator>()->GetBool("firework"));
}

TEST_F(ScoreUIPanelManagerTest, ThreeStarsTakeSixTenthsOfASecond)
{
    PlayLevel(3);
    OpenAfterWin(3);
    // The stars come at 0, 0.3 and 0.6 s after the event, so 0.62 s is just past the third.
    loop->Advance(RevealStart() + 0.62);
    EXPECT_THAT(StarsShown(), ElementsAre(true, true, true));
    EXPECT_THAT(LightsShown(), ElementsAre(true, true, true));
    EXPECT_FALSE(Shown("ScoreUIPanel/mask"));
}

TEST_F(ScoreUIPanelManagerTest, NoStarsHideTheMaskAtOnce)
{
    PlayLevel(3);
    OpenAfterWin(0);
    // With no stars there is no second step to lift the mask, so the event has to do it at once or
    // the buttons would stay covered.
    loop->Advance(RevealStart() + 0.02);
    EXPECT_THAT(StarsShown(), ElementsAre(false, false, false));
    EXPECT_FALSE(Shown("ScoreUIPanel/mask"));
}

TEST_F(ScoreUIPanelManagerTest, TheRatingPromptFollowsOnlyLevelFourWhileUnrated)
{
    // The levels on either side of 4, both won with full stars, so only the level number can hold
    // the prompt back.
    for (int level : {3, 5}) {
        PlayLevel(level);
        OpenAfterWin(3);
        EXPECT_FALSE(Shown("ScoreUIPanel/ReviewPanel")) << level;
        Tap("ScoreUIPanel/Image/closeButton");
    }
    PlayLevel(4);
    OpenAfterWin(3);
    ASSERT_TRUE(Shown("ScoreUIPanel/ReviewPanel"));
    EXPECT_EQ(Score().reviewStar, 0);
    GameObject* contain = Panel("ScoreUIPanel/ReviewPanel/Contain");
    // The prompt grows from nothing: part of the way at 0.15 s, full size by 0.35 s.
    EXPECT_EQ(contain->localScale.x, 0.f);
    loop->Advance(0.15);
    EXPECT_GT(contain->localScale.x, 0.f);
    EXPECT_LT(contain->localScale.x, 1.f);
    loop->Advance(0.2);
    EXPECT_EQ(contain->localScale.x, 1.f);
    EXPECT_EQ(contain->localScale.y, 1.f);

    // Dismissed without a vote: offered again at the next win of level 4.
    ASSERT_TRUE(Tap("ScoreUIPanel/ReviewPanel/Contain/closeButton"));
    EXPECT_FALSE(Shown("ScoreUIPanel/ReviewPanel"));
    // The missing key is what lets the prompt come back; a vote stores it, and the third win of
    // level 4 then shows none.
    EXPECT_FALSE(services.memoryPrefs.HasKey("Rated"));
    loop->Advance(1.5);
    Tap("ScoreUIPanel/Image/closeButton");
    PlayLevel(4);
    OpenAfterWin(3);
    EXPECT_TRUE(Shown("ScoreUIPanel/ReviewPanel"));
    loop->Advance(0.4);
    ASSERT_TRUE(Tap("ScoreUIPanel/ReviewPanel/Contain/rate3"));
    loop->Advance(1.5);
    Tap("ScoreUIPanel/Image/closeButton");
    PlayLevel(4);
    OpenAfterWin(3);
    EXPECT_FALSE(Shown("ScoreUIPanel/ReviewPanel"));
}

TEST_F(ScoreUIPanelManagerTest, AVoteIsStoredAndOnlyFiveStarsOpenTheStore)
{
    for (int vote = 1; vote <= 5; ++vote) {
        // Forgetting the last vote makes the prompt come up again, and clearing the opened
        // addresses leaves only what this vote opens.
        services.memoryPrefs.DeleteKey("Rated");
        services.urls.opened.clear();
        PlayLevel(4);
        OpenAfterWin(3);
        // Lets the prompt finish growing before the tap.
        loop->Advance(0.4);
        ASSERT_TRUE(Tap("ScoreUIPanel/ReviewPanel/Contain/rate" + std::to_string(vote)));
        // The stars fill up to the chosen one: a vote of 3 lights 1, 2 and 3 and leaves 4 and 5
        // dark.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Shown("ScoreUIPanel/ReviewPanel/Contain/rate" + std::to_string(i) + "/RateStar"), i <= vote)
                << vote << " " << i;
        EXPECT_EQ(Score().reviewStar, vote);
        EXPECT_EQ(Panel("ScoreUIPanel/ReviewPanel/Contain/VotingText")->GetComponent<Text>()->text,
                  "Thanks for voting!");
        // The same text is stored for every vote; the key records that a vote was given, not how
        // many stars.
        EXPECT_EQ(services.memoryPrefs.GetString("Rated"), "rate");
        std::vector<std::string> store;
        if (vote == 5)
            store.push_back("market://details?id=com.rillway.game");
        EXPECT_EQ(services.urls.opened, store) << vote;
        // The prompt closes half a second later: it shrinks for 0.3 s and goes 0.2 s into that.
        loop->Advance(0.5);
        EXPECT_TRUE(Shown("ScoreUIPanel/ReviewPanel")) << vote;
        // Now 0.75 s after the vote, past the 0.5 + 0.2 = 0.7 s at which the prompt goes.
        loop->Advance(0.25);
        EXPECT_FALSE(Shown("ScoreUIPanel/ReviewPanel")) << vote;
        loop->Advance(1);
        Tap("ScoreUIPanel/Image/closeButton");
    }
}

TEST_F(ScoreUIPanelManagerTest, ReplayWithNoVideoReadyRestartsTheLevelOverTheBoardAtOnce)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 30)}));
    // No rewarded video has loaded by the time of the replay.
    Begin([](AdNetworkSimSettings& s) {
        // Far longer than the test runs, so neither network has a video to offer.
        s.For(AdsType::AdsAdmob).loadSeconds = 100;
        s.For(AdsType::AdsUnity).loadSeconds = 100;
    });
    PlayLevel(3);
    // A count other than zero, so that finding 0 after the replay proves the level was started
    // afresh.
    Board().m_totalClicks = 5;
    OpenAfterWin(2);
    loop->Advance(1.5);
    int coins = Game().PlayerCoins();
    ASSERT_TRUE(Tap("ScoreUIPanel/ReplyBtn"));
    // With nothing to show, the close callback runs straight away, and no coins are paid.
    EXPECT_EQ(Count("Reward closed"), 1);
    EXPECT_FALSE(Networks().Showing());
    EXPECT_EQ(Board().m_CurrLevel, 3);
    EXPECT_EQ(Board().m_totalClicks, 0);
    EXPECT_EQ(Game().PlayerCoins(), coins);
    EXPECT_THAT(TopEntry(), ElementsAre("SecondPagePanel", "BattleUIPanel", "RillwayGamePanel"));
    EXPECT_THAT(StarsShown(), ElementsAre(false, false, false));
    EXPECT_EQ(Panel("RillwayGamePanel")->GetSiblingIndex(), root->childCount() - 1);
}

TEST_F(ScoreUIPanelManagerTest, ReplaysVideoPaysTheGiftRewardOnceAndNoOtherVideoPaysItAgain)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 30)}));
    Begin();
    PlayLevel(3);
    Board().m_totalClicks = 5;
    OpenAfterWin(2);
    loop->Advance(1.5);
    const int coins = Game().PlayerCoins();
    ASSERT_TRUE(Tap("ScoreUIPanel/ReplyBtn"));
    EXPECT_EQ(Board().m_totalClicks, 0) << "the replay does not wait for the video";
    EXPECT_THAT(TopEntry(), ElementsAre("SecondPagePanel", "BattleUIPanel", "RillwayGamePanel"));
    ASSERT_TRUE(Networks().Showing());
    EXPECT_EQ(Networks().Showing()->format, AdsIDType::Reward);
    EXPECT_EQ(Game().PlayerCoins(), coins);
    Advance(6);
    EXPECT_EQ(Game().PlayerCoins(), coins + 30);
    EXPECT_EQ(Count("Reward closed"), 1) << "the close follows the reward";
    // The dialog's message is filled in with the amount although the dialog itself stays hidden.
    EXPECT_EQ(ConfigUIPanelManager::Instance()->_msg, "30");
    EXPECT_FALSE(Shown("ConfigUIPanel"));

    // The policy keeps the replay's callbacks until its next request; the
    // plug-in's video on the second page must not set them off.
    ASSERT_TRUE(Tap("SecondPagePanel/Contain/addCoin_Button"));
    ASSERT_TRUE(Networks().Showing());
    Advance(6);
    // 30 from the replay's video and 30 from this one. A total of 90 would mean the replay's
    // callback had paid a second time.
    EXPECT_EQ(Game().PlayerCoins(), coins + 60);
    EXPECT_EQ(Count("Reward closed"), 1);
}

TEST_F(ScoreUIPanelManagerTest, NextLoadsTheFollowingLevelAndStopsAtTheLast)
{
    PlayLevel(3);
    OpenAfterWin(3);
    // Time for the reveal to lift the mask; before that the tap would not be delivered.
    loop->Advance(1.5);
    ASSERT_TRUE(Tap("ScoreUIPanel/NextBtn"));
    EXPECT_EQ(Board().m_CurrLevel, 4);
    EXPECT_THAT(TopEntry(), ElementsAre("SecondPagePanel", "BattleUIPanel", "RillwayGamePanel"));

    // Levels are numbered from 1, so the size of the catalogue is also the number of the last
    // level.
    const int last = static_cast<int>(RillwayGamePanelManager::FixedLevels().levelDataInfo.size());
    PlayLevel(last);
    OpenAfterWin(3);
    loop->Advance(1.5);
    // Set beforehand so that the check below shows the button clearing it on the way back to the
    // list.
    FixedLevelPanelManager::Instance()->m_backAndFore = true;
    ASSERT_TRUE(Tap("ScoreUIPanel/NextBtn"));
    EXPECT_EQ(Board().m_CurrLevel, last);
    EXPECT_TRUE(Shown("FixedLevelPanel"));
    EXPECT_FALSE(FixedLevelPanelManager::Instance()->m_backAndFore);
    EXPECT_THAT(TopEntry(), ElementsAre("FixedLevelPanel", "SecondPagePanel"));
}

TEST_F(ScoreUIPanelManagerTest, ReplayAndNextPutTheScreenAwayWithTheirLevel)
{
    // No advert loads, so none covers the buttons.
    Begin([](AdNetworkSimSettings& s) {
        s.For(AdsType::AdsAdmob).loadSeconds = 100;
        s.For(AdsType::AdsUnity).loadSeconds = 100;
    });
    for (const char* button : {"ScoreUIPanel/ReplyBtn", "ScoreUIPanel/NextBtn"}) {
        SCOPED_TRACE(button);
        PlayLevel(3);
        OpenAfterWin(3);
        loop->Advance(1.5);
        ASSERT_TRUE(Tap(button));
        EXPECT_THAT(TopEntry(), ElementsAre("SecondPagePanel", "BattleUIPanel", "RillwayGamePanel"));
        EXPECT_FALSE(Shown("ScoreUIPanel"));
        // Back to the menu and into a daily level, which has no list beneath its
        // board: nothing of the screen may be drawn there.
        while (Game().StackEntries().size() > 1)
            Game().BacktoForward();
        PlayDaily(1);
        EXPECT_FALSE(Shown("ScoreUIPanel"));
        while (Game().StackEntries().size() > 1)
            Game().BacktoForward();
    }
}

TEST_F(ScoreUIPanelManagerTest, NextInTheDailyChallengeGoesOnToTheFollowingLevelUpToTheFifth)
{
    PlayDaily(4);
    OpenAfterWin(3);
    loop->Advance(1.5);
    ASSERT_TRUE(Tap("ScoreUIPanel/NextBtn"));
    EXPECT_EQ(Daily().m_currDailyChallengeLevel, 5);
    // The reward is ten coins per level number: 50 for the fifth, 60 once the counter stands at 6.
    EXPECT_EQ(Daily().m_currRewardCoins, 50);
    EXPECT_EQ(Board().m_CurrAutoGenLevel, 5);

    // No new PlayDaily is needed, as next has left the board's entry on top for OpenAfterWin to
    // replace.
    OpenAfterWin(3);
    loop->Advance(1.5);
    ASSERT_TRUE(Tap("ScoreUIPanel/NextBtn"));
    // After the fifth level the daily counter and its reward still move on, but the board keeps
    // level 5. The board's number is the one that shows no sixth level was loaded.
    EXPECT_EQ(Daily().m_currDailyChallengeLevel, 6);
    EXPECT_EQ(Daily().m_currRewardCoins, 60);
    EXPECT_EQ(Board().m_CurrAutoGenLevel, 5);
}

TEST_F(ScoreUIPanelManagerTest, CloseReturnsToTheListTheLevelCameFrom)
{
    PlayLevel(3);
    OpenAfterWin(3);
    loop->Advance(1.5);
    ASSERT_TRUE(Tap("ScoreUIPanel/Image/closeButton"));
    EXPECT_THAT(TopEntry(), ElementsAre("FixedLevelPanel", "SecondPagePanel"));
    ExpectInPlaceOfTheBoard("FixedLevelPanel");
    // The stars are put out on leaving, so the next opening starts its reveal from none.
    EXPECT_THAT(StarsShown(), ElementsAre(false, false, false));

    PlayDaily(2);
    OpenAfterWin(3);
    loop->Advance(1.5);
    ASSERT_TRUE(Tap("ScoreUIPanel/Image/closeButton"));
    EXPECT_THAT(TopEntry(), ElementsAre("DailyChallengePanel", "SecondPagePanel"));
    ExpectInPlaceOfTheBoard("DailyChallengePanel");
}

} // namespace
} // namespace Rillway::Testing
