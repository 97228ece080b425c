// Continuing a level: what a tap or a hint leaves in the profile, how the main
// menu's button resumes it in a new run, what forgets it, and what drops it.
#include "board/BoardGame.h"
#include "board/ProfileKeys.h"
#include "platform/Image.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/LevelFileOpener.h"
#include "shell/PlayedBoards.h"
#include "shell/SavedLevelManager.h"
#include "shell/TimerManager.h"
#include "support/CommitRecorder.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// What a player sees of a level in play, and what the game holds of it.
struct LevelState {
    // The comparison in a test is exact on this text, so a single piece that came back in another
    // position makes two states differ.
    std::string board;
    int taps = 0;
    int standard = 0;
    int routePieces = 0;
    int stars = 0;
    // Read from the fill of the HUD's liquid picture rather than from the board, so a resume that
    // restores the numbers but forgets to redraw the gauge is caught.
    float gauge = 0;
    // The route position the next lightning press starts from. After a first press on kLongRoute
    // lights columns 1 to 4, it reads 5.
    int tipIndex = 0;
    bool exploded = false;
    // The defaulted comparison covers each field, the float gauge without a tolerance. A resumed
    // level must therefore arrive at the very same value, not a near one.
    bool operator==(const LevelState&) const = default;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of LevelState. Without it a failed comparison would show raw bytes instead of the two boards.
void PrintTo(const LevelState& s, std::ostream* os)
{
    *os << "\n" << s.board << "taps " << s.taps << ", standard " << s.standard << ", route pieces " << s.routePieces
        << ", stars " << s.stars << ", gauge " << s.gauge << ", tip index " << s.tipIndex << ", exploded "
        << s.exploded;
}

class SavedLevelTest : public BoardGame {
protected:
    IPreferenceStore& Prefs() { return services.memoryPrefs; }
    BattleUIPanelManager& Hud() { return *BattleUIPanelManager::Instance(); }
    // The coins go into the profile before the game starts, so the hints can be paid for: 200
    // covers the 50 that clearNoUsePump takes. Restart does not come through here, so what was
    // spent stays spent in the next run.
    void Start(LevelData pFixed, LevelDailyData pDaily = {})
    {
        services.memoryPrefs.SetInt("PlayerCoins", 200);
        StartGame(std::move(pFixed), std::move(pDaily));
    }
    // A new run of the game on the same profile, at its main menu.
    void Restart()
    {
        // Only the loop and the scene are thrown away. The services stay, and with them the
        // profile, the date and the log, which is how a test can change one of them beforehand and
        // see the new run meet it.
        loop.reset();
        scene.reset();
        LoadGame();
        BoardHost::Install(&host);
    }
    // Asks about the whole chain of parents, so this is also false while the main menu itself is
    // hidden.
    bool ContinueShown() { return Panel("MainUIPanel/ContinueButton")->activeInHierarchy(); }
    // Returns why the tap was refused, and an empty text when it was taken. Callers compare with
    // "" to make sure the press really reached the button.
    std::string PressContinue()
    {
        return InputRouter::TapObject(*scene, Panel("MainUIPanel/ContinueButton"), root).refusal;
    }
    std::string PressHud(const std::string& pName)
    {
        return InputRouter::TapObject(*scene, Panel("BattleUIPanel/bottomPanel/" + pName), root).refusal;
    }
    // Tells only that a record is stored, not that it can be read or still fits a level. The drop
    // tests rely on that difference.
    bool Saved() { return Prefs().HasKey(ProfileKeys::kSavedLevel); }
    float LevelTimer() { return TimerManager::Instance()->CurrentSeconds(); }
    // The effect must exist below the piece, as the result of Find is used unchecked.
    bool Shown(int pRow, int pColumn, const std::string& pEffect)
    {
        return At(pRow, pColumn)->gameObject()->Find(pEffect)->activeSelf();
    }
    // A cleared piece keeps its object and its cell and loses only its picture, so the Image's
    // enabled flag is what tells the two apart.
    bool PictureOn(int pRow, int pColumn) { return At(pRow, pColumn)->gameObject()->GetComponent<Image>()->enabled; }
    // The values fill LevelState by position. Several neighbours are plain ints, so swapping two
    // of them, here or in the struct, would still compile and silently mix up the fields.
    LevelState Now()
    {
        return {PictureOfBoard(),
                Board().m_totalClicks,
                Board().m_standareClicks,
                Board().m_winPumpsCount,
                Hud().GetCurrGetStar(),
                Panel("BattleUIPanel/topPanel/score_liquid")->GetComponent<Image>()->fillAmount,
                Hud().m_start4TipsIndex,
                Hud().m_hasExplode};
    }
    // Flattens the stack into one list in its own order, the main menu first. The borders between
    // entries are lost, and a panel that stands in the stack twice is named twice.
    std::vector<std::string> StackNames()
    {
        std::vector<std::string> names;
        for (const auto& entry : Game().StackEntries())
            for (GameObject* panel : entry)
                names.push_back(panel->name());
        return names;
    }
    // Looks for a part of a line in the whole log. Restart does not clear the log, so lines from
    // before the new run count too.
    bool Logged(const std::string& pPart)
    {
        for (const std::string& line : services.log.Lines())
            if (line.find(pPart) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SavedLevelTest, ANewRunContinuesTheLevelAsItWasLeft)
{
    // The first level is only there to make the saved one number 2, so that a resume which simply
    // opened the first level would fail.
    Start(FixedLevels({"S> I0 E", kLongRoute}));
    EXPECT_FALSE(ContinueShown()) << "nothing saved on a new profile";
    PlayLevel(2);
    WaitForSearch();
    // Twelve taps on one straight (six beyond the standard and the route's five
    // pieces: two stars) and one that turns the next into place.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(Tap(0, 1), "");
    ASSERT_EQ(Tap(0, 2), "");
    // The level's time as the last tap saved it.
    const float timer = LevelTimer();
    // This half second comes after the last save and is lost with the run. That is why the timer
    // was read before it: the resumed level must show the saved time, not half a second more.
    Wait(0.5);
    const LevelState before = Now();
    ASSERT_EQ(before.stars, 2);
    ASSERT_EQ(before.taps, 13);

    Restart();
    EXPECT_TRUE(ContinueShown());
    ASSERT_EQ(PressContinue(), "");
    EXPECT_EQ(Board().m_CurrLevel, 2);
    EXPECT_EQ(Now(), before) << "at once, before the route search";
    // The tolerance is one millisecond because the record keeps the time no finer than that.
    EXPECT_NEAR(LevelTimer(), timer, 0.001f);
    EXPECT_THAT(StackNames(), ElementsAre("MainUIPanel", "FixedLevelPanel", "SecondPagePanel", "BattleUIPanel",
                                          "RillwayGamePanel"))
        << "the road a player takes to the level";

    // The search that follows the load keeps the saved taps and standard.
    WaitForSearch();
    // On a fresh level the search discards earlier taps and rates the level anew. A resumed level
    // must come through the same search with its 13 taps intact.
    EXPECT_EQ(Now(), before);
    ASSERT_EQ(Tap(0, 3), "");
    EXPECT_EQ(Board().m_totalClicks, 14);
    // The 1.05 seconds are the game time that the wait for the search and the tap take together. A
    // timer restarted from zero, or one still standing at the saved value, would miss the range.
    EXPECT_NEAR(LevelTimer(), timer + 1.05f, 0.02f) << "the level's time runs on from where it was";
}

// The same tap is made on both sides of the search, so the search is the only thing that can
// explain why the first leaves no record and the second does.
TEST_F(SavedLevelTest, TapsBeforeTheFirstSearchOfAFreshLevelAreNotSaved)
{
    Start(FixedLevels({kLongRoute}));
    PlayLevel(1);
    ASSERT_EQ(Tap(0, 1), "");
    EXPECT_FALSE(Saved()) << "the search will discard the tap and rate the level afresh";
    WaitForSearch();
    ASSERT_EQ(Tap(0, 1), "");
    EXPECT_TRUE(Saved());
}

TEST_F(SavedLevelTest, TheLightningHintIsResumedWithItsLitPieces)
{
    Start(FixedLevels({kLongRoute}));
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(PressHud("tips4Pumps"), "");
    // Saved while the charge still plays: the pieces are already turned in the record.
    const LevelState before = Now();
    // One press lit the straight run in columns 1 to 4, which moves the index on to 5, the elbow
    // that the next press after the resume has to pick up.
    ASSERT_EQ(before.tipIndex, 5);

    Restart();
    ASSERT_EQ(PressContinue(), "");
    EXPECT_EQ(Now(), before);
    for (int column = 1; column <= 4; ++column)
        EXPECT_TRUE(Shown(0, column, "Lightning")) << column;
    EXPECT_FALSE(Shown(0, 5, "Lightning"));
    WaitForSearch();
    // The next press goes on with the elbow, as it would have without the new run.
    ASSERT_EQ(PressHud("tips4Pumps"), "");
    // A length of 1 shows that the press took the elbow alone. Had the index been lost, the press
    // would have begun again at column 1 with the run of four.
    EXPECT_EQ(Hud().m_currLength4Tips, 1);
    EXPECT_EQ(At(0, 5)->m_currRotateState, At(0, 5)->m_winRotateState);
}

TEST_F(SavedLevelTest, TheExplodeHintIsResumedUsedWithItsPiecesCleared)
{
    Start(FixedLevels({kTwoOffRoute}));
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(PressHud("clearNoUsePump"), "");
    // The hint cost 50 of the 200 coins that Start put in the profile.
    ASSERT_EQ(Game().PlayerCoins(), 150);

    Restart();
    ASSERT_EQ(PressContinue(), "");
    EXPECT_TRUE(Hud().m_hasExplode);
    // Both pieces of the second row lie off the route and were cleared, while the one at (0, 1) is
    // on the route and must keep its picture.
    EXPECT_FALSE(PictureOn(1, 0));
    EXPECT_FALSE(PictureOn(1, 1));
    EXPECT_TRUE(PictureOn(0, 1));
    WaitForSearch();
    // The button still takes the press, so the refusal is empty. What shows that the hint did not
    // run again is the balance, which would otherwise drop to 100.
    ASSERT_EQ(PressHud("clearNoUsePump"), "");
    EXPECT_EQ(Game().PlayerCoins(), 150) << "once per level, across runs too";
}

TEST_F(SavedLevelTest, ADailyLevelIsResumedOnItsDayThroughTheDailyList)
{
    LevelDailyData daily;
    daily.challengeLevel.push_back({"c1", {LevelFromPicture(kLongRoute)}});
    daily.challengeLevel.push_back({"c2", {LevelFromPicture(kTwoOffRoute)}});
    Start(FixedLevels({"S> I0 E"}), daily);
    // The second challenge is played, not the first, so a resume that fell back to the start of
    // the daily list would show in the numbers below.
    PlayDaily(2, 1);
    WaitForSearch();
    // A piece off the route is turned, so the tap is saved without bringing the level nearer to
    // its end.
    ASSERT_EQ(Tap(1, 0), "");
    const LevelState before = Now();

    Restart();
    ASSERT_EQ(PressContinue(), "");
    auto* list = DailyChallengePanelManager::Instance();
    EXPECT_TRUE(list->m_isNowAutoMode);
    EXPECT_EQ(list->m_currDailyChallengeLevel, 2);
    EXPECT_EQ(list->m_currRewardCoins, 20);
    EXPECT_EQ(Board().m_CurrAutoGenLevel, 2);
    EXPECT_EQ(Now(), before);
    // Compared with a fixed level, the way here leads through the daily list, and SecondPagePanel
    // comes up twice in the flattened names.
    EXPECT_THAT(StackNames(), ElementsAre("MainUIPanel", "DailyChallengePanel", "SecondPagePanel", "SecondPagePanel",
                                          "BattleUIPanel", "RillwayGamePanel"));
}

TEST_F(SavedLevelTest, ALevelFileTriedOutLeavesTheSavedLevelAsItWas)
{
    Start(FixedLevels({kLongRoute}));
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(Tap(0, 1), "");
    // The record is kept as raw text, so the comparison further down notices any rewrite, even one
    // that changes a single number.
    const std::string saved = Prefs().GetString(ProfileKeys::kSavedLevel);
    LevelFileOpener::Open(LevelFromPicture("S> I1 E"), "mine.json");
    WaitForSearch();
    // From here the file's level goes through a tap, a hint and a win. In a catalogue level the
    // first two would write the record and the last would delete it, so an untouched record covers
    // all three.
    ASSERT_EQ(Tap(0, 1), "");
    ASSERT_EQ(PressHud("tips4Pumps"), "");
    ASSERT_EQ(Tap(0, 0), "");
    ASSERT_TRUE(Store().GetTargetPumpData() == Board().m_PlayerWinSetData) << "the file's level is won";
    EXPECT_EQ(Prefs().GetString(ProfileKeys::kSavedLevel), saved);
    // The win must not be booked on level 1 either, the level that was in play before the file was
    // opened.
    EXPECT_FALSE(Prefs().HasKey("BestTaps1"));
    Restart();
    EXPECT_TRUE(ContinueShown());
}

enum class Leave { Win, Restart, AnotherLevel };

struct LeaveCase {
    const char* name;
    Leave how;
};

class SavedLevelLeaveTest : public SavedLevelTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(SavedLevelLeaveTest, ForgetsTheSavedLevel)
{
    // One tap turns the only straight into place, so the level is then one tap on its source away
    // from being won. Both levels are alike, so only the way of leaving differs between the cases.
    Start(FixedLevels({"S> I1 E", "S> I1 E"}));
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(Tap(0, 1), "");
    ASSERT_TRUE(Saved());
    switch (GetParam().how) {
    case Leave::Win: ASSERT_EQ(Tap(0, 0), ""); break;
    // In spite of its name, this button is the one that restarts the level here.
    case Leave::Restart: ASSERT_EQ(PressHud("Jump2NextButton"), ""); break;
    case Leave::AnotherLevel: PlayLevel(2); break;
    }
    // Checked before the new run, so the record has to go at the moment the level is left, not
    // when the next start finds it out of place.
    EXPECT_FALSE(Saved());
    Restart();
    EXPECT_FALSE(ContinueShown());
}

// The last argument turns each case's name into the end of the test's name. GoogleTest wants these
// unique and made of letters, digits and underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(Ways, SavedLevelLeaveTest,
                         testing::Values(LeaveCase{"Winning", Leave::Win}, LeaveCase{"Restarting", Leave::Restart},
                                         LeaveCase{"StartingAnotherLevel", Leave::AnotherLevel}),
                         [](const testing::TestParamInfo<LeaveCase>& pInfo) { return std::string(pInfo.param.name); });

enum class Change { NewCatalogue, LevelGone, Malformed, NextDay };

struct DropCase {
    const char* name;
    Change change;
    // A part of the expected log line, so that a case passes only when the record is dropped for
    // its own reason and not for some other one.
    const char* reason;
};

class SavedLevelDropTest : public SavedLevelTest, public testing::WithParamInterface<DropCase> {};

TEST_P(SavedLevelDropTest, ALevelThatNoLongerMatchesIsDroppedWithALogLine)
{
    const DropCase& c = GetParam();
    LevelDailyData daily;
    daily.challengeLevel.push_back({"c1", {LevelFromPicture(kTwoOffRoute)}});
    // The daily level and fixed level 2 are the same picture, so the one tap at (1, 0) below
    // serves both kinds of saved level.
    Start(FixedLevels({"S> I1 E", kTwoOffRoute}), daily);
    if (c.change == Change::NextDay)
        PlayDaily(1, 1);
    else
        PlayLevel(2);
    WaitForSearch();
    ASSERT_EQ(Tap(1, 0), "");
    ASSERT_TRUE(Saved());

    switch (c.change) {
    // Level 2 still exists under its number, but its pieces differ. Only a comparison of the
    // contents can tell that the saved rotations no longer belong to it.
    case Change::NewCatalogue:
        RillwayGamePanelManager::UseCatalogues(FixedLevels({"S> I1 E", R"(S> I1 E
                                                                          L1 I1 .)"}),
                                               daily);
        break;
    case Change::LevelGone: RillwayGamePanelManager::UseCatalogues(FixedLevels({"S> I1 E"}), daily); break;
    case Change::Malformed: {
        std::string text = Prefs().GetString(ProfileKeys::kSavedLevel);
        // Depends on exactly one tap having been made above. The searched text is 9 characters
        // long, the length the replacement takes out, and the result is still valid JSON, so the
        // record fails on the field's type and not on its syntax.
        const auto taps = text.find("\"taps\":1,");
        ASSERT_NE(taps, std::string::npos) << text;
        Prefs().SetString(ProfileKeys::kSavedLevel, text.replace(taps, 9, "\"taps\":\"one\","));
        break;
    }
    case Change::NextDay: services.date.Set({2026, 12, 24}); break;
    }
    // The catalogue, the text or the date changed while the old run was still up. The new run
    // meets the change at its start and has to drop the record there, before anyone presses the
    // button.
    Restart();
    EXPECT_FALSE(ContinueShown());
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(Logged("saved level dropped")) << testing::PrintToString(services.log.Lines());
    EXPECT_TRUE(Logged(c.reason)) << testing::PrintToString(services.log.Lines());
    EXPECT_EQ(Board().m_CurrLevel, 0) << "nothing was loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SavedLevelDropTest,
    testing::Values(DropCase{"ANewCatalogueChangedTheLevel", Change::NewCatalogue, "fixed level 2 is not the level"},
                    DropCase{"TheLevelLeftTheCatalogue", Change::LevelGone, "fixed level 2 is not in the catalogue"},
                    DropCase{"TheRecordIsMalformed", Change::Malformed, "taps must be an integer"},
                    DropCase{"ADailyLevelOfTheDayBefore", Change::NextDay, "belongs to another day"}),
    [](const testing::TestParamInfo<DropCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(SavedLevelTest, EveryTapIsSavedWholeInOneCommit)
{
    Start(FixedLevels({kLongRoute}));
    PlayLevel(1);
    WaitForSearch();
    // Put in only after the search, so that loading the level adds no commit and the four taps
    // account for the whole list.
    CommitRecorder disk(Prefs());
    services.UsePreferenceStore(&disk);
    for (int column = 1; column <= 4; ++column)
        ASSERT_EQ(Tap(0, column), "");
    // The recorder is a local object, so the services must be pointed back at the profile before
    // it goes out of scope.
    services.UsePreferenceStore(&services.memoryPrefs);

    // A kill leaves the record of the tap before or of the one after, never a part.
    ASSERT_EQ(disk.commits.size(), 4u);
    for (std::size_t i = 0; i < disk.commits.size(); ++i) {
        std::string error;
        auto record =
            SavedLevelRecord::Parse(std::get<std::string>(disk.commits[i].at(ProfileKeys::kSavedLevel)), error);
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(record->m_taps, static_cast<int>(i) + 1);
        // Index 0 is the source, and commit i belongs to the tap on column i + 1. The first
        // commit, for example, must hold 1 tap and a turned piece at index 1.
        EXPECT_EQ(record->m_rotations[i + 1], 0) << "the piece of that tap stands turned";
    }
}

TEST_F(SavedLevelTest, AHintsCoinsAndTheLevelItChangedAreSavedAsOne)
{
    Start(FixedLevels({kTwoOffRoute, kLongRoute}));
    for (const char* hint : {"clearNoUsePump", "tips4Pumps"}) {
        SCOPED_TRACE(hint);
        // The clearing hint needs pieces off the route, which level 1 has, and the lightning hint
        // gets the long route of level 2. The std::string makes this a comparison of texts, not of
        // two pointers.
        PlayLevel(hint == std::string("tips4Pumps") ? 2 : 1);
        WaitForSearch();
        // Read anew for each hint, because the second one starts from what the first one left.
        const int coins = Game().PlayerCoins();
        CommitRecorder disk(Prefs());
        services.UsePreferenceStore(&disk);
        ASSERT_EQ(PressHud(hint), "");
        services.UsePreferenceStore(&services.memoryPrefs);
        // A kill leaves the coins unspent and the level as it was, or both changed.
        ASSERT_EQ(disk.commits.size(), 1u);
        const CommitRecorder::State& after = disk.commits[0];
        EXPECT_LT(std::get<int>(after.at("PlayerCoins")), coins);
        std::string error;
        auto record = SavedLevelRecord::Parse(std::get<std::string>(after.at(ProfileKeys::kSavedLevel)), error);
        ASSERT_TRUE(record) << error;
        // The clearing hint sets the first flag. The lightning hint moves its index past 1, the
        // value it has before any press.
        EXPECT_TRUE(record->m_explodeUsed || record->m_lightningIndex > 1);
    }
}

} // namespace
} // namespace Rillway::Testing
