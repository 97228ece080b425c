// The whole interface in the player's language: every caption of the scene and
// the screens comes from data/strings.json, and after the switch to Turkish no
// English caption is left on any screen, shown or not.
#include "ads/AdvertBanner.h"
#include "ads/AdvertOverlay.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/Captions.h"
#include "platform/InputRouter.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/MainUIPanelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "shell/StatisticsPanelManager.h"
#include "shell/lang.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace Rillway::Testing {
namespace {

// The tests check captions by walking the whole scene: a text with a key must match the string
// table, and a text without one may hold no letters. A caption added to any screen is therefore
// covered without a test of its own.
class InterfaceLanguageTest : public GameFixture {
protected:
    // The misses are kept statically, so those of an earlier test would otherwise fail the check
    // that none are left.
    void SetUp() override { Captions::ClearMisses(); }

    // Every text of the scene, shown or not, templates too.
    void EachText(const std::function<void(const std::string& path, const Text& text)>& visit)
    {
        // A std::function, because the lambda has to call itself by name. It captures by
        // reference, which is fine as it does not outlive this call.
        std::function<void(GameObject*)> walk = [&](GameObject* node) {
            if (auto* text = node->GetComponent<Text>())
                visit(node->Path(nullptr), *text);
            for (const auto& child : node->children())
                walk(child.get());
        };
        for (const auto& top : scene->roots())
            walk(top.get());
    }
    // Paths start from the top of the scene, so those of the game's screens begin with GameRoot.
    std::string TextAt(const std::string& path) { return scene->Find(path)->GetComponent<Text>()->text; }
    bool Tap(const std::string& path) { return InputRouter::TapObject(*scene, scene->Find(path), root).delivered; }
    void ShowDialog(ConfigType type)
    {
        auto* dialog = ConfigUIPanelManager::Instance();
        // The type and message are set before Init. Every dialog gets the message 30, which the
        // coin-gain dialog shows as its number of coins.
        dialog->SetData(type, std::string("30"), false, ConfigType::None);
        dialog->Init();
    }
    // Every screen once, each caption the code sets among them.
    void VisitEveryScreen()
    {
        RillwayGamePanelManager::Instance()->LoadLevel(3);
        FixedLevelPanelManager::Instance()->Init();
        StatisticsPanelManager::Instance()->Init();
        DailyChallengePanelManager::Instance()->Init();
        ScoreUIPanelManager::Instance()->Init();
        ScoreUIPanelManager::Instance()->Rates(0);
        MainUIPanelManager::Instance()->Rates(0);
        for (ConfigType type : {ConfigType::SoundConfig, ConfigType::RateConfig, ConfigType::AdConfig,
                                ConfigType::DailyPassConfig, ConfigType::CoinGainConfig})
            ShowDialog(type);
        // The adverts come last because they cover the menu. After this a tap on the language
        // controls would not get through.
        scene->Find("AdvertPanel")->GetComponent<AdvertOverlay>()->Show(AdsType::AdsUnity, AdsIDType::Reward, {});
        scene->Find("AdvertBanner")->GetComponent<AdvertBanner>()->Show(AdsType::AdsAdmob);
    }
    static bool HasLetters(const std::string& text)
    {
        // Only unaccented Latin letters count. Digits, punctuation and the bytes of accented
        // letters pass, so a score or a time needs no key.
        return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    }
};

TEST_F(InterfaceLanguageTest, TheShippedTableSpeaksEnglishAndTurkishWithTheSameKeys)
{
    const Json data = Resources::LoadJson("strings");
    ASSERT_TRUE(data.contains("en") && data.contains("tr"));
    EXPECT_EQ(data.size(), 2u);
    std::vector<std::string> english, turkish;
    for (const auto& [key, caption] : data["en"].items())
        english.push_back(key);
    for (const auto& [key, caption] : data["tr"].items()) {
        turkish.push_back(key);
        EXPECT_FALSE(caption.get<std::string>().empty()) << key;
    }
    // A key present in only one language makes the lists differ, and the failure message prints
    // both.
    EXPECT_EQ(english, turkish);
    // The loader's own checks: no empty caption, the same placeholders in both.
    const StringTable table = StringTable::FromJson(data, "strings.json");
    // The texts the game has always shown, in English exactly as they were.
    EXPECT_EQ(*table.Find("en", "hud.level"), "LEVEL {level}");
    EXPECT_EQ(*table.Find("en", "dialog.coinGain"), "You have got {coins} coins!");
    EXPECT_EQ(*table.Find("en", "rating.thanks"), "Thanks for voting!");
    EXPECT_EQ(*table.Find("en", "daily.level"), "Level {level}");
    // The caption switch's own pair in each language.
    EXPECT_EQ(*table.Find("en", "menu.play"), "Play");
    EXPECT_EQ(*table.Find("en", "menu.exit"), "Exit");
    EXPECT_EQ(*table.Find("tr", "menu.play"), "Oyna");
    // The escapes are UTF-8 bytes, which keeps the check independent of the source file's
    // encoding. A hex escape runs on through any hex digit after it, so a literal with a letter
    // from a to f right behind one must be split.
    EXPECT_EQ(*table.Find("tr", "menu.exit"), "\xC3\x87\xC4\xB1k");
}

TEST_F(InterfaceLanguageTest, EveryCaptionOfTheSceneIsAKeyOfTheTable)
{
    LoadGame(false);
    const StringTable& table = StringTable::Game();
    int captions = 0;
    EachText([&](const std::string& path, const Text& text) {
        if (text.key.empty()) {
            EXPECT_FALSE(HasLetters(text.text)) << path << " shows \"" << text.text << "\" past the string table";
            return;
        }
        ++captions;
        const std::string* english = table.Find("en", text.key);
        // An ASSERT inside this lambda returns from the lambda only: the walk goes on, and each
        // missing key is reported.
        ASSERT_NE(english, nullptr) << path << ": " << text.key;
        // Every {name} in the caption needs an argument of that name, or the player would see the
        // braces.
        for (const std::string& name : StringTable::Placeholders(*english))
            EXPECT_TRUE(std::any_of(text.args.begin(), text.args.end(), [&](const auto& a) { return a.first == name; }))
                << path << " gives no value for {" << name << "}";
    });
    // Guards against a walk that finds nothing, in which case all the checks above would pass
    // unseen.
    EXPECT_GT(captions, 20);
}

TEST_F(InterfaceLanguageTest, AfterTheSwitchToTurkishNoEnglishCaptionIsLeft)
{
    // Above level 64 the menu also shows its daily challenge button.
    services.memoryPrefs.SetInt("HowManyFixedLevel", 65);
    // Two passed levels with bests: the statistics list has a timed row and one from before bests were kept.
    services.memoryPrefs.SetInt("FixedLevel1", 3);
    services.memoryPrefs.SetInt("FixedLevel2", 2);
    services.memoryPrefs.SetInt("BestTaps2", 5);
    // In milliseconds: 8449 is 8.449 s, shown in Turkish as 8,4 with a decimal comma. Rounding in
    // two steps would go by way of 8.45 to 8.5, so the value also catches that.
    services.memoryPrefs.SetInt("BestTime2", 8449);
    LoadGame();
    // A caption the code set in English turns Turkish with its value.
    RillwayGamePanelManager::Instance()->LoadLevel(3);
    EXPECT_EQ(TextAt("GameRoot/BattleUIPanel/topPanel/WhichLevelText"), "LEVEL 3");
    ASSERT_TRUE(Tap("GameRoot/MainUIPanel/trBut"));
    // The tap stores the language, and the captions already on screen follow at the next frame.
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextAt("GameRoot/BattleUIPanel/topPanel/WhichLevelText"), "SEV\xC4\xB0YE 3");

    VisitEveryScreen();
    const StringTable& table = StringTable::Game();
    EachText([&](const std::string& path, const Text& text) {
        if (text.key.empty()) {
            EXPECT_FALSE(HasLetters(text.text)) << path << " shows \"" << text.text << "\"";
            return;
        }
        const std::string* turkish = table.Find("tr", text.key);
        ASSERT_NE(turkish, nullptr) << path << ": " << text.key;
        // Fills the Turkish caption with the text's own arguments, so both the language and the
        // values must be right.
        EXPECT_EQ(text.text, StringTable::Fill(*turkish, text.args)) << path;
        // Needed beside the comparison above: a placeholder without a value would stay unfilled on
        // both sides and still compare equal.
        EXPECT_EQ(text.text.find('{'), std::string::npos) << path << " shows \"" << text.text << "\"";
    });
    // Visiting the screens must not have recorded a single caption as missing.
    EXPECT_THAT(Captions::Misses(), testing::IsEmpty());
    EXPECT_EQ(TextAt("GameRoot/ConfigUIPanel/CoinGainPanel/howManyCoinsText"), "30 alt\xC4\xB1n kazand\xC4\xB1n!");
    EXPECT_EQ(TextAt("GameRoot/DailyChallengePanel/Scroll View/Viewport/Content/DailyCell1/name_Txt"), "Seviye 1");
    EXPECT_EQ(TextAt("GameRoot/FixedLevelPanel/chapter_title"), "B\xC3\xB6l\xC3\xBCm");
    EXPECT_EQ(TextAt("GameRoot/StatisticsPanel/List/Row2/time_Txt"), "8,4 sn");

    // And back (the advert covers the menu's controls): the English texts exactly as before.
    Panel("MainUIPanel")->GetComponent<lang>()->enger();
    loop->Step(FrameLoop::kFrame);
    // The level number and the 30 coins were kept as arguments, so the English captions come back
    // with their values and nothing has to set them again.
    EXPECT_EQ(TextAt("GameRoot/BattleUIPanel/topPanel/WhichLevelText"), "LEVEL 3");
    EXPECT_EQ(TextAt("GameRoot/ConfigUIPanel/CoinGainPanel/howManyCoinsText"), "You have got 30 coins!");
    EXPECT_EQ(TextAt("GameRoot/ScoreUIPanel/ReviewPanel/Contain/VotingText"), "Thanks for voting!");
}

TEST_F(InterfaceLanguageTest, TheStoredLanguageHoldsFromTheFirstFrameOnEveryScreen)
{
    struct Case {
        int dilset;
        const char* chapter;
    };
    // 1 is Turkish and 0 English. 7 stands for no language, and a game that starts with it shows
    // English.
    for (const Case& c : {Case{1, "B\xC3\xB6l\xC3\xBCm"}, Case{0, "Chapter"}, Case{7, "Chapter"}}) {
        // The previous case's game is dropped before the preference changes, so LoadGame builds
        // every screen anew and no caption is carried over.
        loop.reset();
        scene.reset();
        services.memoryPrefs.SetInt("dilset", c.dilset);
        LoadGame();
        // Read without stepping a frame, since the stored language must already hold when loading
        // ends.
        EXPECT_EQ(TextAt("GameRoot/FixedLevelPanel/chapter_title"), c.chapter) << c.dilset;
    }
}

} // namespace
} // namespace Rillway::Testing
