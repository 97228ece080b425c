// The HUD's buttons: the lightning and explode hints with their costs, the guides
// that point at them, the coin-shortage guide, and the restart button.
#include "ads/AdsFixture.h"
#include "board/BoardGame.h"
#include "platform/Image.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/NewBieGuidePanelManager.h"
#include "shell/PlayedBoards.h"
#include "shell/SecondPagePanelManager.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Plays small boards and taps the HUD's buttons as a player would, through the input router, so a
// covered or disabled button refuses the tap. Start sets the coins, loads one level and waits for
// the search to find the route, which both hints depend on. The helpers then read the effects on
// the pieces, the sounds played, the coins and the top of the panel stack. Tests that need another
// profile, a daily level or a stop before the search ends set the game up themselves.
class HudTest : public BoardGame {
protected:
    void Start(std::string_view pPicture, int pCoins = 100, Profile pProfile = Profile::Seasoned)
    {
        // Stored before the game starts, so that it loads with this number of coins.
        services.memoryPrefs.SetInt("PlayerCoins", pCoins);
        StartGame(FixedLevels({pPicture}), {}, pProfile);
        PlayLevel(1);
        WaitForSearch();
    }
    BattleUIPanelManager& Hud() { return *BattleUIPanelManager::Instance(); }
    NewBieGuidePanelManager& Guide() { return *NewBieGuidePanelManager::Instance(); }
    SecondPagePanelManager& SecondPage() { return *SecondPagePanelManager::Instance(); }
    GameObject* Button(const std::string& pName) { return Panel("BattleUIPanel/bottomPanel/" + pName); }
    // A player's tap on a HUD button; answers why it did not arrive, or "".
    std::string Press(const std::string& pName)
    {
        return InputRouter::TapObject(*scene, Button(pName), root).refusal;
    }
    std::string PressLightning() { return Press("tips4Pumps"); }
    std::string PressExplode() { return Press("clearNoUsePump"); }
    int Coins() { return Game().PlayerCoins(); }
    GameObject* Effect(int pRow, int pColumn, const std::string& pName)
    {
        // The result may be null: Charged allows for a piece without the named effect.
        return At(pRow, pColumn)->gameObject()->Find(pName);
    }
    bool Playing(int pRow, int pColumn, const std::string& pName, const std::string& pParameter)
    {
        GameObject* effect = Effect(pRow, pColumn, pName);
        // The object must be shown as well as the parameter set, since an effect that is switched
        // off may keep its parameters.
        return effect->activeSelf() && effect->GetComponent<Animator>()->GetBool(pParameter);
    }
    // Which of the route's pipes show their electric charge.
    Cells Charged()
    {
        Cells cells;
        // The route runs from the source to the sink, and the null check passes over pieces that
        // have no electric effect.
        for (const auto& [row, column] : TargetRoute())
            if (GameObject* electric = Effect(row, column, "Electric"); electric && electric->activeSelf())
                cells.emplace_back(row, column);
        return cells;
    }
    int Played(AudioType pType)
    {
        // The values of AudioType start at 1 and the clips at index 0, so a type with the value 1
        // plays m_mp3s[0].
        const std::string& clip = MyAudioManager::Instance()->m_mp3s[static_cast<std::size_t>(pType) - 1];
        // Counts from the start of the test, so a test about one action compares the count before
        // and after it.
        return static_cast<int>(std::count_if(services.sound.Events().begin(), services.sound.Events().end(),
                                              [&](const auto& e) { return e.what == "play" && e.clip == clip; }));
    }
    std::vector<std::string> TopEntry()
    {
        std::vector<std::string> names;
        const auto entries = Game().StackEntries();
        for (GameObject* panel : entries.back())
            names.push_back(panel->name());
        return names;
    }
    std::string TapHighlight()
    {
        return InputRouter::TapObject(*scene, Panel("NewBieGuidePanel/myClickImg"), root).refusal;
    }
};

TEST_F(HudTest, LightningTipsAtMostFourRoutePiecesAPressAndCharges25)
{
    Start(kLongRoute);
    // Seven cells: the source, four straight pipes, the elbow at (0, 5) and the sink. The tests
    // below rely on this order.
    ASSERT_EQ(TargetRoute(), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}}));
    ASSERT_EQ(PressLightning(), "");
    EXPECT_EQ(Coins(), 75);
    EXPECT_EQ(Charged(), (Cells{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    for (int column = 1; column <= 4; ++column) {
        // The piece's state is set to its place at once, while the turn on screen waits for the
        // charge to end.
        EXPECT_EQ(At(0, column)->m_currRotateState, 0) << column;
        EXPECT_TRUE(Playing(0, column, "Electric", "electric")) << column;
    }
    EXPECT_TRUE(Hud()._isNowLightning);

    // While the charge plays, the hint does nothing.
    ASSERT_EQ(PressLightning(), "");
    EXPECT_EQ(Coins(), 75);
    // An index into the route: entries 1 to 4 have been tipped, so the next press starts at entry
    // 5, the elbow.
    EXPECT_EQ(Hud().m_start4TipsIndex, 5);

    // The charge ends: it goes out, the lightning lights, the piece turns on screen.
    Wait(0.65);
    EXPECT_FALSE(Hud()._isNowLightning);
    for (int column = 1; column <= 4; ++column) {
        EXPECT_FALSE(Effect(0, column, "Electric")->activeSelf()) << column;
        EXPECT_TRUE(Effect(0, column, "Lightning")->activeSelf()) << column;
        EXPECT_EQ(Effect(0, column, "Lightning")->localScale, (Vec3{1.7f, 1.7f, 1})) << column;
    }
    // The turn starts when the charge ends and takes this long, so the angle can be read only
    // after it.
    Wait(Pump::kTurnSeconds);
    EXPECT_NEAR(At(0, 1)->gameObject()->angle, 0, 1e-3);

    // The next press goes on from where this one stopped: the elbow alone.
    ASSERT_EQ(PressLightning(), "");
    EXPECT_EQ(Coins(), 50);
    // Entry 6 is the sink, which leaves the elbow as the one piece to tip, yet the press costs the
    // full 25.
    EXPECT_EQ(Hud().m_currLength4Tips, 1);
    EXPECT_EQ(At(0, 5)->m_currRotateState, At(0, 5)->m_winRotateState);
}

TEST_F(HudTest, TheLightningGoesOutWhenItsStrikeEnds)
{
    Start(kLongRoute);
    ASSERT_EQ(PressLightning(), "");
    Wait(0.65);
    for (int column = 1; column <= 4; ++column)
        ASSERT_TRUE(Effect(0, column, "Lightning")->activeSelf()) << column;
    // The strike flashes for 0.7 s, then the pieces show as they are, turned into place.
    Wait(0.7);
    for (int column = 1; column <= 4; ++column)
        EXPECT_FALSE(Effect(0, column, "Lightning")->activeSelf()) << column;
    // The next press's strike lights and goes out in turn.
    ASSERT_EQ(PressLightning(), "");
    // The second strike repeats both waits on the elbow, so a light that is put out once but not
    // again would be found.
    Wait(0.65);
    EXPECT_TRUE(Effect(0, 5, "Lightning")->activeSelf());
    Wait(0.7);
    EXPECT_FALSE(Effect(0, 5, "Lightning")->activeSelf());
}

TEST_F(HudTest, PiecesInPlaceBeforeThePressesFirstTipArePassedOver)
{
    Start(R"(S> I0 I1 I0 I1 E)");
    // The pipe at (0, 1) is in place and is passed over. The one at (0, 2) is the first to need a
    // turn, so the one at (0, 3) is shown too although it is in place.
    ASSERT_EQ(PressLightning(), "");
    // Once one piece is tipped, every later one of the press is shown, in place or not.
    EXPECT_EQ(Charged(), (Cells{{0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(Hud().m_lengt4Tis, 3);
    EXPECT_EQ(Coins(), 75);
}

// A board and a purse for which a press lights no charge, with the coins expected afterwards.
struct IdleCase {
    const char* name;
    const char* picture;
    int coins;
    int coinsAfter;
};

class IdleLightningTest : public HudTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(IdleLightningTest, PressThatStartsNoChargeLeavesTheHintReady)
{
    const IdleCase& c = GetParam();
    // Marks the coin-shortage guide as already given, or the case with 24 coins would open it.
    services.memoryPrefs.SetInt("_hasGuideAdTrans", 0);
    Start(c.picture, c.coins);
    ASSERT_EQ(PressLightning(), "");
    EXPECT_THAT(Charged(), testing::IsEmpty());
    EXPECT_EQ(Coins(), c.coinsAfter);
    // A flag left set here would block the presses that follow, as no charge is running that could
    // clear it at its end.
    EXPECT_FALSE(Hud()._isNowLightning);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, IdleLightningTest,
    testing::Values(IdleCase{"SourceBesideTheSinkPlansNothing", "S> E", 100, 100},
                    // One piece planned, already in place: the plan is charged.
                    IdleCase{"LastPieceAlreadyInPlace", "S> I0 E", 100, 75},
                    IdleCase{"NoRoute", "S> . E", 100, 100},
                    IdleCase{"TooFewCoinsAfterTheGuide", "S> I1 E", 24, 24}),
    [](const testing::TestParamInfo<IdleCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(HudTest, ExplodeBreaksEveryPieceOffTheRouteOnceAndCharges50)
{
    Start(kTwoOffRoute);
    ASSERT_EQ(PressExplode(), "");
    EXPECT_EQ(Coins(), 50);
    // The two pieces off the route are a curve at (1, 0) and a straight pipe at (1, 1), and each
    // plays the break for its shape.
    EXPECT_TRUE(Playing(1, 0, "Explode", "curveBroke"));
    EXPECT_TRUE(Playing(1, 1, "Explode", "straightBroke"));
    EXPECT_FALSE(Effect(0, 1, "Explode")->activeSelf()) << "a route piece stays";
    EXPECT_EQ(Effect(1, 0, "Explode")->localScale, (Vec3{3.5f, 3.5f, 1}));

    // Halfway through, the pieces stop drawing, the break sounds and the view shakes once.
    Wait(0.4);
    EXPECT_FALSE(At(1, 0)->gameObject()->GetComponent<Image>()->enabled);
    EXPECT_FALSE(At(1, 1)->gameObject()->GetComponent<Image>()->enabled);
    EXPECT_TRUE(At(0, 1)->gameObject()->GetComponent<Image>()->enabled);
    // The sound plays once for each broken piece, while the view is shaken once for both.
    EXPECT_EQ(Played(AudioType::Explode), 2);
    EXPECT_TRUE(RootParameter("CameraShake"));
    Wait(0.4);
    EXPECT_FALSE(Effect(1, 0, "Explode")->activeSelf());

    // A second press on the same level does nothing.
    ASSERT_EQ(PressExplode(), "");
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(Effect(1, 0, "Explode")->activeSelf());
}

TEST_F(HudTest, ExplodeWithNothingOffTheRouteChargesNothing)
{
    // The pipe needs a turn but lies on the route, so there is nothing to break.
    Start("S> I1 E");
    EXPECT_FALSE(Hud().m_removeNoUse->interactable);
    // The button is disabled and would refuse a tap, so the handler is called directly to check
    // that it would not charge either.
    Hud().OnClickExplode();
    EXPECT_TRUE(Hud().m_hasExplode);
    EXPECT_EQ(Coins(), 100);
}

// A hint button with a purse one coin short of its price: 24 against 25, and 49 against 50.
struct ShortageCase {
    const char* name;
    const char* button;
    int coins;
};

class CoinShortageTest : public HudTest, public testing::WithParamInterface<ShortageCase> {};

TEST_P(CoinShortageTest, GuideSendsThePlayerOnceToTheAddCoinButton)
{
    const ShortageCase& c = GetParam();
    Start(kTwoOffRoute, c.coins);
    ASSERT_EQ(Press(c.button), "");
    // The key goes to 0 once the guide has been given. The default of -1 shows that it was stored.
    EXPECT_EQ(services.memoryPrefs.GetInt("_hasGuideAdTrans", -1), 0);
    // The guide is put in one entry with the panels already shown, so closing it takes the HUD and
    // the board away together.
    EXPECT_THAT(TopEntry(), ElementsAre("SecondPagePanel", "BattleUIPanel", "RillwayGamePanel", "NewBieGuidePanel"));
    ASSERT_TRUE(Panel("NewBieGuidePanel")->activeSelf());
    Image* coinImage = SecondPage().m_newGuideAddCoinImg;
    EXPECT_EQ(Guide().m_HighLightImage, coinImage);
    // The highlight lies exactly over the add-coin picture and shows the same sprite, so the
    // player seems to tap the button itself.
    EXPECT_EQ(Panel("NewBieGuidePanel/myClickImg")->WorldPosition(), coinImage->gameObject()->WorldPosition());
    EXPECT_EQ(Panel("NewBieGuidePanel/myClickImg/myClickTargetImg")->GetComponent<Image>()->sprite, coinImage->sprite);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_FALSE(Hud()._isNowLightning);

    // The tap on the highlight closes the whole entry and presses the add-coin
    // button, which offers its rewarded video; skipped, it pays nothing.
    ASSERT_EQ(TapHighlight(), "");
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
    EXPECT_FALSE(Panel("BattleUIPanel")->activeSelf());
    EXPECT_TRUE(SecondPage()._isBattlePanelActive);
    auto* networks = scene->FindObjectOfType<SimulatedAdNetworks>();
    ASSERT_TRUE(networks->Showing());
    EXPECT_EQ(networks->Showing()->format, AdsIDType::Reward);
    // Closing the video early counts as skipping it. The frame after it lets the closing take
    // effect before the level is started again.
    ASSERT_EQ(InputRouter::TapObject(*scene, scene->Find("AdvertPanel/closeButton"), root).refusal, "");
    Frame();

    // Once per profile: the next shortage does nothing.
    PlayLevel(1);
    WaitForSearch();
    // The stack is remembered before the press, so that any panel the press might open shows up as
    // a difference.
    const auto entries = Game().StackEntries();
    ASSERT_EQ(Press(c.button), "");
    EXPECT_EQ(Game().StackEntries(), entries);
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
    EXPECT_EQ(Coins(), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Hints, CoinShortageTest,
                         testing::Values(ShortageCase{"Lightning", "tips4Pumps", 24},
                                         ShortageCase{"Explode", "clearNoUsePump", 49}),
                         [](const testing::TestParamInfo<ShortageCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(HudTest, ShortageGuideReturnsToAGridThatShowsTheLevelsWonSince)
{
    // One coin short of the explode hint, so pressing it on level 2 opens the guide.
    services.memoryPrefs.SetInt("PlayerCoins", 49);
    StartGame(FixedLevels({"S> I0 E", kTwoOffRoute}));
    // The grid as opened before level 1 was won; level 2 follows by the level-complete screen.
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    // The picture over level 2 marks it as locked. It has to be there first for its absence at the
    // end to mean something.
    ASSERT_TRUE(Panel("FixedLevelPanel/levelsGridPanel/2/bg_Image")->activeSelf());
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(Tap(0, 0), "");
    Wait(5);
    ASSERT_EQ(InputRouter::TapObject(*scene, Panel("ScoreUIPanel/NextBtn"), root).refusal, "");
    WaitForSearch();
    ASSERT_EQ(PressExplode(), "");
    // This closes the guide's entry and uncovers the grid, which was filled before level 1 was won
    // and has to be brought up to date.
    ASSERT_EQ(TapHighlight(), "");
    ASSERT_TRUE(Panel("FixedLevelPanel")->activeSelf());
    EXPECT_TRUE(Panel("FixedLevelPanel/levelsGridPanel/1/star3")->activeSelf());
    EXPECT_FALSE(Panel("FixedLevelPanel/levelsGridPanel/2/bg_Image")->activeSelf()) << "level 2 is playable";
}

// A highest level at which a guide appears, the button it points at and the effect its press
// starts.
struct GuideCase {
    const char* name;
    int maxLevel;
    const char* button;
    const char* effect;
};

class HintGuideTest : public HudTest, public testing::WithParamInterface<GuideCase> {};

TEST_P(HintGuideTest, PointsAtTheHint1_5sAfterTheHudShowsAndMakesItsPressFree)
{
    const GuideCase& c = GetParam();
    services.memoryPrefs.SetInt("HowManyFixedLevel", c.maxLevel);
    services.memoryPrefs.SetInt("PlayerCoins", 100);
    StartGame(FixedLevels({kTwoOffRoute}));
    PlayLevel(1);
    // 1.45 s and then 0.1 s put the appearance between 1.45 and 1.55 s. No wait for the search
    // comes before it, as that would add to the time.
    Wait(1.45);
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
    Wait(0.1);
    ASSERT_TRUE(Panel("NewBieGuidePanel")->activeSelf());
    EXPECT_EQ(Guide().m_HighLightImage, Button(c.button)->GetComponent<Image>());
    // Raising the stored level marks the step as done, which keeps it from coming back in the wait
    // at the end.
    EXPECT_EQ(services.memoryPrefs.GetInt("HowManyFixedLevel"), c.maxLevel + 1);

    ASSERT_EQ(TapHighlight(), "");
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
    EXPECT_EQ(Coins(), 100) << "the guided press is free";
    EXPECT_FALSE(Hud()._isNowNewBieGuide);
    bool started = false;
    // One list serves both hints: the lightning charges the route piece at (0, 1), and the
    // explosion breaks those at (1, 0) and (1, 1). One of them starting is enough.
    for (const auto& [row, column] : Cells{{0, 1}, {1, 0}, {1, 1}})
        started = started || Effect(row, column, c.effect)->activeSelf();
    EXPECT_TRUE(started);
    Wait(2);
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf()) << "the step does not come back";
}

INSTANTIATE_TEST_SUITE_P(Hints, HintGuideTest,
                         testing::Values(GuideCase{"Lightning", 2, "tips4Pumps", "Electric"},
                                         GuideCase{"Explode", 10, "clearNoUsePump", "Explode"}),
                         [](const testing::TestParamInfo<GuideCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(HudTest, HudShownTwiceWithinTheGuidesWaitRaisesTheLevelOnce)
{
    services.memoryPrefs.SetInt("HowManyFixedLevel", 2);
    StartGame(FixedLevels({kTwoOffRoute}));
    PlayLevel(1);
    Wait(1);
    PlayLevel(1);
    // The first showing's wait would end at 1.5 s and the second's at 2.5 s, so both are over
    // after these 3 s. Raising the level for each would give 4.
    Wait(2);
    EXPECT_EQ(services.memoryPrefs.GetInt("HowManyFixedLevel"), 3);
    EXPECT_TRUE(Panel("NewBieGuidePanel")->activeSelf());
}

TEST_F(HudTest, HudLeftBeforeTheGuidesWaitEndsKeepsTheStepForLater)
{
    services.memoryPrefs.SetInt("HowManyFixedLevel", 2);
    StartGame(FixedLevels({kTwoOffRoute}));
    PlayLevel(1);
    Wait(1);
    Game().BacktoForward();
    // Two seconds have now passed since the level started, more than the guide's wait, so a wait
    // that ran on without the HUD would show here.
    Wait(1);
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
    EXPECT_EQ(services.memoryPrefs.GetInt("HowManyFixedLevel"), 2);
    PlayLevel(1);
    Wait(1.6);
    EXPECT_TRUE(Panel("NewBieGuidePanel")->activeSelf());
}

TEST_F(HudTest, LevelWonBeforeTheGuidesWaitEndsKeepsTheStepForTheNextLevel)
{
    services.memoryPrefs.SetInt("HowManyFixedLevel", 2);
    StartGame(FixedLevels({"S> I0 E"}));
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(Tap(0, 0), "");
    Wait(3);
    EXPECT_THAT(TopEntry(), ElementsAre("ScoreUIPanel"));
    // The level stays at 2, so the guide's step is not used up behind the score screen and can
    // come in the next level.
    EXPECT_EQ(services.memoryPrefs.GetInt("HowManyFixedLevel"), 2);
    PlayLevel(1);
    Wait(1.6);
    EXPECT_TRUE(Panel("NewBieGuidePanel")->activeSelf());
}

// What the player does to the level before pressing restart.
enum class Before { Nothing, Tap, Explode };

struct RestartCase {
    const char* name;
    Before before;
    bool reloads;
};

class RestartTest : public HudTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, RestartsOnlyATouchedLevel)
{
    const RestartCase& c = GetParam();
    Start(kTwoOffRoute);
    if (c.before == Before::Tap) {
        ASSERT_EQ(Tap(0, 1), "");
    } else if (c.before == Before::Explode) {
        ASSERT_EQ(PressExplode(), "");
    }
    // The reference gives null once the piece is destroyed, so it tells a reloaded board from one
    // left alone. A plain pointer could not be tested after that.
    Ref<Pump> piece(At(0, 1));
    // Starting the level has already played sounds, so only the difference from this count belongs
    // to the restart.
    const int chapters = Played(AudioType::Chapters);
    ASSERT_EQ(Press("Jump2NextButton"), "");
    // Destroyed pieces go at the end of a frame, so the reference is read after one has run.
    Frame();
    EXPECT_EQ(piece.get() == nullptr, c.reloads);
    EXPECT_EQ(Played(AudioType::Chapters) - chapters, c.reloads ? 1 : 0);
    // Holds in all three cases: an untouched or merely tapped level never set the flag, and the
    // reload after an explosion clears it.
    EXPECT_EQ(Hud().m_hasExplode, false);
}

INSTANTIATE_TEST_SUITE_P(Levels, RestartTest,
                         testing::Values(RestartCase{"Untouched", Before::Nothing, false},
                                         RestartCase{"AfterATap", Before::Tap, true},
                                         RestartCase{"AfterTheExplodeHint", Before::Explode, true}),
                         [](const testing::TestParamInfo<RestartCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(HudTest, RestartAsksThePlugInForAnInterstitialEvenOnAnUntouchedLevel)
{
    ScopedAdsConfig config;
    // The plug-in's settings are put in place before the game starts, so that the game runs with
    // them.
    config.Use(TestConfig({}, true));
    Start(kTwoOffRoute);
    Ref<Pump> piece(At(0, 1));
    auto pluginLoads = [&] {
        const auto& loads = scene->FindObjectOfType<SimulatedAdNetworks>()->Loads();
        return std::count_if(loads.begin(), loads.end(), [](const auto& l) { return l.unitId == "plugin-inter"; });
    };
    // Nothing has been loaded before the press, so the one load after it comes from the restart
    // button.
    ASSERT_EQ(pluginLoads(), 0);
    ASSERT_EQ(Press("Jump2NextButton"), "");
    EXPECT_EQ(pluginLoads(), 1);
    EXPECT_TRUE(piece.get()) << "the untouched level is not reloaded";
    EXPECT_FALSE(scene->FindObjectOfType<SimulatedAdNetworks>()->Showing()) << "loaded, not shown";
}

TEST_F(HudTest, RestartDuringAChargeLeavesTheLightningHintReady)
{
    Start(kLongRoute);
    // A tap makes the level a touched one; without it the restart would leave the board as it is.
    ASSERT_EQ(Tap(0, 5), "");
    ASSERT_EQ(PressLightning(), "");
    // The charge is cut off by the reload and does not reach its own end, so the flag that blocks
    // further presses has to be cleared by other means.
    ASSERT_EQ(Press("Jump2NextButton"), "");
    WaitForSearch();
    ASSERT_EQ(PressLightning(), "");
    EXPECT_EQ(Charged(), (Cells{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
}

TEST_F(HudTest, RestartOfADailyLevelPlaysTodaysDayOfIt)
{
    LevelDailyData daily;
    daily.challengeLevel.resize(2);
    for (auto& challenge : daily.challengeLevel)
        for (int day = 0; day < 3; ++day)
            challenge.levelDataInfo.push_back(LevelFromPicture("S> I1 E"));
    services.memoryPrefs.SetInt("LoginDayCount", 1);
    StartGame(FixedLevels({"S> I1 E"}), daily);
    // Day 3 is started on purpose, with a login count of 1, so that the restart has to change the
    // day and not merely repeat it.
    PlayDaily(2, 3);
    WaitForSearch();
    ASSERT_EQ(Tap(0, 1), "");
    ASSERT_EQ(Press("Jump2NextButton"), "");
    EXPECT_EQ(Board().m_CurrAutoGenLevel, 2);
    // The restart keeps challenge 2 but takes the day from the login count and not from the level
    // that was being played.
    EXPECT_EQ(Board().m_CurrAutoGenDay, Game()._loginDays);
}

} // namespace
} // namespace Rillway::Testing
