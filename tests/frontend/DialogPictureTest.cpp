// The dialogs as the window draws them: every text at 20 px or more and inside its
// box, in both languages, with large text on and off.
#include "board/RillwayGamePanelManager.h"
#include "frontend/GameWindow.h"
#include "frontend/TextCache.h"
#include "platform/DrawList.h"
#include "platform/InputRouter.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace Rillway::Testing {
namespace {

using T = PushStackType;

// The smallest type the art allows, in pixels of the 720-wide canvas.
constexpr float kSmallestType = 20;

class DialogPictureTest : public GameFixture {
protected:
    DialogPictureTest()
    {
        std::string error;
        window = GameWindow::Offscreen(error);
        EXPECT_TRUE(window) << error;
        texts = std::make_unique<TextCache>(window->renderer(), err);
    }

    void Start(int dilset, bool largeText)
    {
        loop.reset();
        scene.reset();
        services.memoryPrefs.SetInt("dilset", dilset);
        services.memoryPrefs.SetInt("LargeText", largeText ? 1 : 0);
        services.memoryPrefs.DeleteKey("Rated");
        LoadGame();
    }
    bool Tap(const std::string& path) { return InputRouter::TapObject(*scene, Panel(path), root).delivered; }
    ConfigUIPanelManager& Dialog() { return *ConfigUIPanelManager::Instance(); }
    // The dialog panel over the main menu, as the menu's advert button shows it, in another mode.
    void ShowDialog(ConfigType type)
    {
        Dialog().SetData(type, std::string("50"), false, ConfigType::None);
        if (!Panel("ConfigUIPanel")->activeSelf())
            Game().PushStackTrans({Panel("MainUIPanel"), Panel("ConfigUIPanel")},
                                  std::vector<T>{T::OnlyChangeShow, T::ChangeShowNoEffChangeStack});
        else
            Dialog().Init();
        loop->Advance(0.5);
    }

    // Sets every text the dialog draws as the window would and checks its size and
    // its box; `body` is the path of the text that must be among them.
    void CheckTexts(const std::string& dialog, const std::string& body, const std::string& state)
    {
        const Letterbox box = window->Box();
        const std::string bodyText = Panel(body)->GetComponent<Text>()->text;
        bool bodyDrawn = false;
        for (const DrawItem& item : DrawList::Build(*Panel(dialog), box)) {
            if (item.kind != DrawItem::Kind::Text)
                continue;
            bodyDrawn = bodyDrawn || item.content == bodyText;
            Vec2 size = item.PixelSize();
            const TextCache::Rendered* set = texts->Get(item.content, item.bold, item.fontPixels, size);
            ASSERT_NE(set, nullptr) << item.content;
            float canvasPixels = static_cast<float>(set->pixels) / box.scale();
            EXPECT_GE(canvasPixels, kSmallestType) << state << ": \"" << item.content << "\"";
            EXPECT_LE(set->width, std::lround(size.x)) << state << ": \"" << item.content << "\"";
            EXPECT_LE(set->height, std::lround(size.y)) << state << ": \"" << item.content << "\"";
        }
        EXPECT_TRUE(bodyDrawn) << state << ": " << body << " is not drawn";
    }

    std::ostringstream err;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<TextCache> texts;
};

TEST_F(DialogPictureTest, EveryDialogTextIsSetAtTwentyPixelsOrMoreInsideItsBox)
{
    ASSERT_TRUE(window);
    for (int dilset : {0, 1})
        for (bool largeText : {false, true}) {
            std::string setting = (dilset ? "Turkish" : "English") + std::string(largeText ? ", large text" : "");
            SCOPED_TRACE(setting);
            Start(dilset, largeText);

            // The menu's review panel, asking and after a vote.
            ASSERT_TRUE(Tap("MainUIPanel/RateButton"));
            loop->Advance(0.4);
            CheckTexts("MainUIPanel/ReviewPanel", "MainUIPanel/ReviewPanel/Contain/votingText", "menu review");
            ASSERT_TRUE(Tap("MainUIPanel/ReviewPanel/Contain/rate4"));
            CheckTexts("MainUIPanel/ReviewPanel", "MainUIPanel/ReviewPanel/Contain/votingText", "menu thanks");
            loop->Advance(1);

            // The level-complete screen's prompt after level 4, asking and after a vote.
            services.memoryPrefs.DeleteKey("Rated");
            RillwayGamePanelManager::Instance()->LoadLevel(4);
            ScoreUIPanelManager::Instance()->SetData(3);
            Game().PushStackTrans({Panel("ScoreUIPanel")}, std::vector<T>{T::ChangeStackChangeShow});
            loop->Advance(0.4);
            CheckTexts("ScoreUIPanel/ReviewPanel", "ScoreUIPanel/ReviewPanel/Contain/VotingText", "score review");
            ASSERT_TRUE(Tap("ScoreUIPanel/ReviewPanel/Contain/rate4"));
            CheckTexts("ScoreUIPanel/ReviewPanel", "ScoreUIPanel/ReviewPanel/Contain/VotingText", "score thanks");
            loop->Advance(1);
            Game().BacktoForward(std::vector<T>{T::ChangeShowNoEffChangeStack});

            // Each mode of the dialog panel.
            const std::pair<ConfigType, const char*> modes[] = {
                {ConfigType::SoundConfig, "VolumnPanel/colourBlindToggle/label"},
                {ConfigType::RateConfig, "RatePanel/infoText"},
                {ConfigType::AdConfig, "AdPanel/infoText"},
                {ConfigType::DailyPassConfig, "DailyPassPanel/infoText"},
                {ConfigType::CoinGainConfig, "CoinGainPanel/howManyCoinsText"},
            };
            for (const auto& [type, body] : modes) {
                ShowDialog(type);
                CheckTexts("ConfigUIPanel", std::string("ConfigUIPanel/") + body, body);
            }
        }
    EXPECT_EQ(err.str(), "");
}

} // namespace
} // namespace Rillway::Testing
