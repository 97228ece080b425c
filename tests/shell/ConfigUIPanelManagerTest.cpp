// The dialog panel: which sub-panel each mode shows, which sound it plays, the
// way each mode leaves through the panel stack, and the rating step's wait.
#include "platform/InputRouter.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/MyAudioManager.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using T = PushStackType;
using testing::ElementsAre;

// Drives the loaded dialog with routed taps and a hand-stepped clock, then reads back what is
// shown, which clip is set, which preferences were written and where the panel stack ended. The
// show helpers give the dialog its mode through SetData before pushing its panel, so it appears
// with the mode already known. ShowOverMenu leaves the menu beneath the dialog, ShowAfterWin the
// chapter grid, and closing is judged by comparing the stack with that starting point. State lives
// in the loaded game, so tests that loop over cases bring the stack back to the menu before the
// next case.
class ConfigUIPanelManagerTest : public GameFixture {
protected:
    void SetUp() override
    {
        // The clip lengths are in place before LoadGame runs, so a clip started during loading
        // already has one.
        Json audio = Resources::LoadJson("audio");
        for (const auto& [clip, seconds] : audio.at("clips").items())
            services.sound.clipSeconds[clip] = seconds.get<float>();
        LoadGame();
    }

    ConfigUIPanelManager& Dialog() { return *ConfigUIPanelManager::Instance(); }
    // As the main menu's advert button shows it.
    void ShowOverMenu(ConfigType type, std::optional<std::string> msg = std::nullopt, bool inGame = false,
                      ConfigType force = ConfigType::None)
    {
        Dialog().SetData(type, std::move(msg), inGame, force);
        // Transitions pair with panels by position. This leaves two stack entries, the menu's and
        // the dialog's, so a close that goes back one step leaves exactly one.
        Game().PushStackTrans({Panel("MainUIPanel"), Panel("ConfigUIPanel")},
                              std::vector<T>{T::OnlyChangeShow, T::ChangeShowNoEffChangeStack});
        // A zero step runs the loop without using up any of the time that the rating tests
        // measure.
        loop->Step(0);
    }
    // As the win sequence shows it: last, over the board, which was opened from the chapter grid.
    void ShowAfterWin(ConfigType type, std::optional<std::string> msg = std::nullopt)
    {
        Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
        Game().PushStackTrans({Panel("SecondPagePanel"), Panel("BattleUIPanel"), Panel("RillwayGamePanel")},
                              std::vector<T>{T::OnlyChangeShow, T::ChangeStackChangeShow, T::ChangeStackChangeShow});
        Dialog().SetData(type, std::move(msg), false, ConfigType::None);
        // Once this has stepped back, the grid's entry is the one directly beneath the dialog's.
        // That is why a one-step close ends on FixedLevelPanel and SecondPagePanel and not on the
        // board.
        Game().BacktoForward(std::vector<T>{T::NeitherChange, T::NeitherChange});
        Game().PushStackTrans({Panel("SecondPagePanel"), Panel("BattleUIPanel"), Panel("RillwayGamePanel"),
                               Panel("ConfigUIPanel")},
                              std::vector<T>{T::NeitherChange, T::NeitherChange, T::NeitherChange,
                                             T::ChangeStackChangeShow});
        loop->Step(0);
    }

    std::vector<std::string> ShownSubPanels()
    {
        // Hidden sub-panels are left out, so matching a single name also proves that the other
        // four are off. activeSelf reads the sub-panel's own flag, whatever the state of the
        // dialog around it.
        std::vector<std::string> shown;
        for (const char* name : {"VolumnPanel", "RatePanel", "AdPanel", "DailyPassPanel", "CoinGainPanel"})
            if (Panel(std::string("ConfigUIPanel/") + name)->activeSelf())
                shown.push_back(name);
        return shown;
    }
    std::vector<std::string> TopEntry()
    {
        // The last entry is the top of the stack, and its names keep the order held in the entry.
        // The stack must not be empty, since back() has no value to return then.
        std::vector<std::string> names;
        auto entries = Game().StackEntries();
        for (GameObject* p : entries.back())
            names.push_back(p->name());
        return names;
    }
    // Returns false when the router refuses the tap, for instance because something covers the
    // target. Tests that depend on the tap assert the result, so a refused tap isn't mistaken for
    // a dialog that ignored it.
    bool Tap(const std::string& path) { return InputRouter::TapObject(*scene, Panel(path), root).delivered; }
    bool TapStar(int n) { return Tap("ConfigUIPanel/RatePanel/starsPanel/ToggleStar" + std::to_string(n)); }
    std::vector<bool> StarsOn()
    {
        // Index 0 is star 1, so a three-star rating reads as true, true, true, false, false.
        std::vector<bool> on;
        for (int n = 1; n <= 5; ++n)
            on.push_back(Panel("ConfigUIPanel/RatePanel/starsPanel/ToggleStar" + std::to_string(n))
                             ->GetComponent<Toggle>()
                             ->isOn);
        return on;
    }
    std::string FirstSourceClip() { return MyAudioManager::Instance()->m_audioVolumnSource->clip; }
    bool DialogShown() { return Panel("ConfigUIPanel")->activeSelf(); }
    // Left for a list, the won level's board and HUD belong to no stack entry:
    // shown, they would be drawn behind every screen until the next level.
    void ExpectBoardPutAway()
    {
        EXPECT_FALSE(Panel("RillwayGamePanel")->activeSelf());
        EXPECT_FALSE(Panel("BattleUIPanel")->activeSelf());
    }
};

TEST_F(ConfigUIPanelManagerTest, CoinGainShowsTheAmountAndClosesOneStepBack)
{
    ShowAfterWin(ConfigType::CoinGainConfig, "30");
    EXPECT_THAT(ShownSubPanels(), ElementsAre("CoinGainPanel"));
    EXPECT_EQ(Panel("ConfigUIPanel/CoinGainPanel/howManyCoinsText")->GetComponent<Text>()->text,
              "You have got 30 coins!");
    EXPECT_EQ(FirstSourceClip(), "coin");
    EXPECT_TRUE(Panel("ConfigUIPanel/Image/closeButton")->activeSelf());
    // Measured while the dialog's own entry is on top, so depth - 1 after the tap means that
    // exactly one entry was removed.
    std::size_t depth = Game().StackEntries().size();

    ASSERT_TRUE(Tap("ConfigUIPanel/Image/closeButton"));
    EXPECT_EQ(Game().StackEntries().size(), depth - 1);
    EXPECT_FALSE(DialogShown());
    EXPECT_THAT(TopEntry(), ElementsAre("FixedLevelPanel", "SecondPagePanel"));
    ExpectBoardPutAway();
}

TEST_F(ConfigUIPanelManagerTest, CoinGainWithoutAnAmountKeepsTheLastText)
{
    ShowAfterWin(ConfigType::CoinGainConfig, "30");
    Tap("ConfigUIPanel/Image/closeButton");
    // The text object outlives the first close. With no amount given, the sentence built from the
    // earlier "30" is still there.
    ShowAfterWin(ConfigType::CoinGainConfig, std::nullopt);
    EXPECT_EQ(Panel("ConfigUIPanel/CoinGainPanel/howManyCoinsText")->GetComponent<Text>()->text,
              "You have got 30 coins!");
}

TEST_F(ConfigUIPanelManagerTest, CoinsGainedInPlayLeadBackToTheBoard)
{
    ShowAfterWin(ConfigType::CoinGainConfig, "25");
    // Sets the in-game flag while the dialog is already up. The close that follows obeys it, so
    // the flag counts at the time of the tap: the board's entry ends on top instead of the grid's.
    Dialog().SetData(ConfigType::CoinGainConfig, "25", true, ConfigType::None);
    ASSERT_TRUE(Tap("ConfigUIPanel/Image/closeButton"));
    EXPECT_FALSE(DialogShown());
    EXPECT_THAT(TopEntry(), ElementsAre("SecondPagePanel", "BattleUIPanel", "RillwayGamePanel"));
    // Later siblings are drawn over earlier ones, so the last index puts the board in front of the
    // other screens.
    EXPECT_EQ(Panel("RillwayGamePanel")->GetSiblingIndex(), root->childCount() - 1);
}

TEST_F(ConfigUIPanelManagerTest, DailyPassLeadsToTheScoreScreenOrTheDailyList)
{
    ShowAfterWin(ConfigType::DailyPassConfig);
    EXPECT_THAT(ShownSubPanels(), ElementsAre("DailyPassPanel"));
    EXPECT_EQ(FirstSourceClip(), "rate");
    // Raised by hand so that the check for false below shows that leaving the dialog cleared it.
    // The second half does the same for the go button.
    FixedLevelPanelManager::Instance()->m_backAndFore = true;
    ASSERT_TRUE(Tap("ConfigUIPanel/Image/closeButton"));
    EXPECT_THAT(TopEntry(), ElementsAre("ScoreUIPanel"));
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(FixedLevelPanelManager::Instance()->m_backAndFore);

    // The same mode has two ways out: the close button led to the score screen, and the go button
    // now leads to the daily list.
    ShowAfterWin(ConfigType::DailyPassConfig);
    FixedLevelPanelManager::Instance()->m_backAndFore = true;
    ASSERT_TRUE(Tap("ConfigUIPanel/DailyPassPanel/goButton"));
    EXPECT_FALSE(DialogShown());
    EXPECT_THAT(TopEntry(), ElementsAre("DailyChallengePanel", "SecondPagePanel"));
    EXPECT_TRUE(Panel("DailyChallengePanel")->activeSelf());
    EXPECT_FALSE(FixedLevelPanelManager::Instance()->m_backAndFore);
    ExpectBoardPutAway();
}

TEST_F(ConfigUIPanelManagerTest, EachModeShowsItsSubPanelAndAnyOtherModeClosesOneStep)
{
    struct Case {
        ConfigType type;
        const char* subPanel;
    };
    // AdConfig and CoinGainInScore share AdPanel, so the sub-panel alone does not tell these two
    // modes apart.
    for (Case c : {Case{ConfigType::SoundConfig, "VolumnPanel"}, Case{ConfigType::RateConfig, "RatePanel"},
                   Case{ConfigType::AdConfig, "AdPanel"}, Case{ConfigType::CoinGainInScore, "AdPanel"}}) {
        ShowOverMenu(c.type);
        EXPECT_THAT(ShownSubPanels(), ElementsAre(c.subPanel)) << static_cast<int>(c.type);
        ASSERT_TRUE(Tap("ConfigUIPanel/Image/closeButton"));
        // Two entries became one. The next case pushes onto this same stack, so anything left over
        // here would upset its count.
        EXPECT_EQ(Game().StackEntries().size(), 1u) << static_cast<int>(c.type);
        EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());
        EXPECT_FALSE(DialogShown());
    }
}

TEST_F(ConfigUIPanelManagerTest, NoModeLeavesTheSubPanelsAsTheyWere)
{
    ShowOverMenu(ConfigType::AdConfig);
    Tap("ConfigUIPanel/Image/closeButton");
    // An earlier mode has to be shown first, so that there is a known sub-panel for None to leave
    // alone.
    ShowOverMenu(ConfigType::None);
    EXPECT_THAT(ShownSubPanels(), ElementsAre("AdPanel"));
}

TEST_F(ConfigUIPanelManagerTest, TheScoreOverrideClosesWithASingleStepWhateverTheMode)
{
    ShowAfterWin(ConfigType::DailyPassConfig);
    // Without the override, closing this mode leads to ScoreUIPanel. The fourth argument replaces
    // that with one step back to the grid, although the mode itself is still DailyPassConfig.
    Dialog().SetData(ConfigType::DailyPassConfig, std::nullopt, false, ConfigType::CoinGainInScore);
    std::size_t depth = Game().StackEntries().size();
    ASSERT_TRUE(Tap("ConfigUIPanel/Image/closeButton"));
    EXPECT_EQ(Game().StackEntries().size(), depth - 1);
    EXPECT_THAT(TopEntry(), ElementsAre("FixedLevelPanel", "SecondPagePanel"));
}

TEST_F(ConfigUIPanelManagerTest, ARatingActsOneSecondAfterTheTap)
{
    struct Case {
        int stars;
        bool neverAskAgain;
        bool closes;
    };
    // One or two stars write the preference and keep the dialog open, three or four close it
    // without writing, and five does both.
    for (Case c : {Case{1, true, false}, Case{2, true, false}, Case{3, false, true}, Case{4, false, true},
                   Case{5, true, true}}) {
        // Removes what the previous case wrote. Otherwise the key from one star would still be
        // there when two stars are checked for not having acted yet.
        services.memoryPrefs.DeleteKey("IsNeverJumpRate");
        ShowOverMenu(ConfigType::RateConfig);
        EXPECT_EQ(FirstSourceClip(), "rate");
        // From the second case on, this also shows that opening the dialog again clears the stars
        // of the rating before.
        EXPECT_THAT(StarsOn(), testing::Each(false));
        ASSERT_TRUE(TapStar(c.stars));
        std::vector<bool> expected(5, false);
        std::fill_n(expected.begin(), c.stars, true);
        EXPECT_EQ(StarsOn(), expected) << c.stars;
        EXPECT_EQ(Dialog().m_currRateStar, c.stars);

        // The two advances bracket the one-second wait: nothing has happened at 0.95, and at 1.05
        // the rating has acted.
        loop->Advance(0.95);
        EXPECT_TRUE(DialogShown()) << c.stars;
        EXPECT_FALSE(services.memoryPrefs.HasKey("IsNeverJumpRate")) << c.stars;
        loop->Advance(0.1);
        EXPECT_EQ(services.memoryPrefs.HasKey("IsNeverJumpRate"), c.neverAskAgain) << c.stars;
        if (c.neverAskAgain) {
            EXPECT_EQ(services.memoryPrefs.GetInt("IsNeverJumpRate"), 1);
        }
        EXPECT_EQ(DialogShown(), !c.closes) << c.stars;
        // One and two stars leave the dialog up, so it is closed by hand to bring the stack back
        // to the menu alone.
        if (DialogShown())
            Tap("ConfigUIPanel/Image/closeButton");
        EXPECT_EQ(Game().StackEntries().size(), 1u) << c.stars;
    }
}

TEST_F(ConfigUIPanelManagerTest, OnlyTheLastOfSeveralQuickStarTapsActs)
{
    ShowOverMenu(ConfigType::RateConfig);
    TapStar(5);
    loop->Advance(0.5);
    TapStar(2);
    // The five-star wait would have ended here.
    loop->Advance(0.6);
    // By now 1.1 seconds have passed since the five-star tap but only 0.6 since the two-star one.
    // An open dialog and a missing key show that the first wait was dropped.
    EXPECT_TRUE(DialogShown());
    EXPECT_FALSE(services.memoryPrefs.HasKey("IsNeverJumpRate"));
    // Brings the second wait to 1.1 seconds. The key is written and the dialog stays open, which
    // is the two-star result; five stars would have closed it.
    loop->Advance(0.5);
    EXPECT_EQ(services.memoryPrefs.GetInt("IsNeverJumpRate"), 1);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(Game().StackEntries().size(), 2u);
}

TEST_F(ConfigUIPanelManagerTest, QuickClosingTapsLeaveTheStackOnce)
{
    // Beneath the main menu's dialog: the chapter grid over the menu.
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    Dialog().SetData(ConfigType::RateConfig, std::nullopt, false, ConfigType::None);
    Game().PushStackTrans({Panel("ConfigUIPanel")}, std::vector<T>{T::ChangeStackChangeShow});
    TapStar(4);
    loop->Advance(0.3);
    TapStar(3);
    loop->Advance(0.3);
    TapStar(4);
    // The taps came at 0, 0.3 and 0.6 seconds, and each rating is one that closes. Were every wait
    // to act, the later ones would step back past the grid, so the grid still being on top shows a
    // single close.
    loop->Advance(3);
    EXPECT_FALSE(DialogShown());
    EXPECT_THAT(TopEntry(), ElementsAre("FixedLevelPanel", "SecondPagePanel"));
    ExpectBoardPutAway();
}

TEST_F(ConfigUIPanelManagerTest, NoRatingWaitActsOnceTheDialogHasClosed)
{
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    Dialog().SetData(ConfigType::RateConfig, std::nullopt, false, ConfigType::None);
    Game().PushStackTrans({Panel("ConfigUIPanel")}, std::vector<T>{T::ChangeStackChangeShow});
    TapStar(5);
    loop->Advance(0.4);
    // Closes by hand 0.4 seconds into the five-star wait. The next advance runs well past its end,
    // where a surviving wait would write the key and take the grid's entry off as well.
    ASSERT_TRUE(Tap("ConfigUIPanel/Image/closeButton"));
    loop->Advance(2);
    EXPECT_THAT(TopEntry(), ElementsAre("FixedLevelPanel", "SecondPagePanel"));
    EXPECT_FALSE(services.memoryPrefs.HasKey("IsNeverJumpRate"));
}

} // namespace
} // namespace Rillway::Testing
