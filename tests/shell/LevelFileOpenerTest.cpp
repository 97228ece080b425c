// A designer's level file on the board: opened over the main menu, played and
// replayed as a level, and leaving the profile as it was.
#include "board/BoardGame.h"
#include "shell/LevelFileOpener.h"
#include "shell/ScoreUIPanelManager.h"

#include <map>

namespace Rillway::Testing {
namespace {

// One tap on the straight opens the way; the elbow below is off the route.
constexpr const char* kLevel = R"(S> I1 E
                                  L0 .  .)";

class LevelFileOpenerTest : public BoardGame {
protected:
    void Open() { LevelFileOpener::Open(LevelFromPicture(kLevel), "mine.json"); }
    // The tap that opens the way, the water, and the flow to the sink.
    void Win()
    {
        ASSERT_EQ(Tap(0, 1), "");
        ASSERT_EQ(Tap(0, 0), "");
        Wait(4);
        ASSERT_TRUE(Panel("ScoreUIPanel")->activeSelf());
    }
    std::string Caption() { return Panel("BattleUIPanel/topPanel/WhichLevelText")->GetComponent<Text>()->text; }
    int Stored(const std::string& pKey) { return services.memoryPrefs.GetInt(pKey, -1); }
    std::map<std::string, PreferenceValue> Profile()
    {
        std::map<std::string, PreferenceValue> values;
        for (const PreferenceEntry& entry : services.memoryPrefs.All())
            values[entry.key] = entry.value;
        return values;
    }
};

TEST_F(LevelFileOpenerTest, ItsWinStoresNothingButTheNextCatalogueLevelsDoes)
{
    StartGame(FixedLevels({kLevel}));
    const auto before = Profile();
    Open();
    EXPECT_EQ(Caption(), "mine.json");
    WaitForSearch();
    Win();
    EXPECT_EQ(Profile(), before);
    EXPECT_FALSE(Panel("ScoreUIPanel/NextBtn")->activeSelf());

    // The same board from the catalogue is a level again, stored and numbered.
    PlayLevel(1);
    EXPECT_FALSE(Board().IsLevelFile());
    EXPECT_EQ(Caption(), "LEVEL 1");
    WaitForSearch();
    Win();
    EXPECT_EQ(Stored("FixedLevel1"), 3);
    EXPECT_EQ(Stored("HowManyFixedLevel"), 1);
    EXPECT_TRUE(Panel("ScoreUIPanel/NextBtn")->activeSelf());
}

TEST_F(LevelFileOpenerTest, RestartPlaysTheFileAgainNotTheLastCatalogueLevel)
{
    StartGame(FixedLevels({"S> I0 E", kLevel}));
    PlayLevel(2);
    WaitForSearch();
    Open();
    WaitForSearch();
    ASSERT_EQ(Tap(0, 1), "");
    ASSERT_EQ(InputRouter::TapObject(*scene, Panel("BattleUIPanel/bottomPanel/Jump2NextButton"), root).refusal, "");
    EXPECT_TRUE(Board().IsLevelFile());
    EXPECT_EQ(PictureOfBoard(), ::Rillway::Test::PictureOf(::Rillway::Test::BoardFromPicture(kLevel, 8, 6)));
    EXPECT_EQ(Caption(), "mine.json");
    // The chapter grid still opens at the level played last.
    EXPECT_EQ(Board().m_CurrLevel, 2);
}

struct TutorialCase {
    const char* name;
    Profile profile;
    // The highest level stored before the start, or none; at 2 the lightning hint's guide is due.
    std::optional<int> highestLevel;
};

class LevelFileTutorialTest : public LevelFileOpenerTest, public testing::WithParamInterface<TutorialCase> {};

TEST_P(LevelFileTutorialTest, NoTutorialStepPointsAtItNorRaisesTheHighestLevel)
{
    const TutorialCase& c = GetParam();
    if (c.highestLevel)
        services.memoryPrefs.SetInt("HowManyFixedLevel", *c.highestLevel);
    StartGame(FixedLevels({kLevel}), {}, c.profile);
    const int highest = Stored("HowManyFixedLevel");
    Open();
    Wait(2);
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
    // A solved board would point at the source next.
    ASSERT_EQ(Tap(0, 1), "");
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
    EXPECT_EQ(Stored("HowManyFixedLevel"), highest);
}

INSTANTIATE_TEST_SUITE_P(Profiles, LevelFileTutorialTest,
                         testing::Values(TutorialCase{"FreshProfile", Profile::Fresh, std::nullopt},
                                         TutorialCase{"LightningGuideDue", Profile::Seasoned, 2}),
                         [](const testing::TestParamInfo<TutorialCase>& pInfo) { return std::string(pInfo.param.name); });

} // namespace
} // namespace Rillway::Testing
