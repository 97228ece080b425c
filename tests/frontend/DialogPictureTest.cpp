// The dialogs as the window draws them: every text at 20 px or more and inside its
// box in both languages with large text on and off, and the rating stars lit when on.
#include "board/RillwayGamePanelManager.h"
#include "frontend/GameWindow.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SvgRasterizer.h"
#include "frontend/TextCache.h"
#include "platform/DrawList.h"
#include "platform/InputRouter.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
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

    void Start(int dilset, bool largeText, bool colourBlind = false)
    {
        loop.reset();
        scene.reset();
        services.memoryPrefs.SetInt("dilset", dilset);
        services.memoryPrefs.SetInt("LargeText", largeText ? 1 : 0);
        services.memoryPrefs.SetInt("ColourBlind", colourBlind ? 1 : 0);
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

    // The frame as the window draws it.
    PixelImage Frame()
    {
        SceneRenderer renderer(window->renderer(), Resources::DataDir() + "/art", err);
        renderer.Draw(DrawList::Build(*scene, window->Box()));
        return window->ReadPixels();
    }
    // What a picture of the art paints at `point` when drawn over `rect`.
    static std::uint32_t ArtAt(const std::string& sprite, const PixelRect& rect, Vec2 point)
    {
        std::string error;
        auto art = SvgRasterizer::Rasterize(Resources::DataDir() + "/art/" + sprite + ".svg", rect.width, rect.height, error);
        EXPECT_TRUE(art) << error;
        return art ? art->At(static_cast<int>(point.x) - rect.x, static_cast<int>(point.y) - rect.y) : 0;
    }
    static bool Close(std::uint32_t a, std::uint32_t b)
    {
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16)
                return false;
        return true;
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
            std::string setting = dilset ? "Turkish" : "English";
            if (largeText)
                setting += ", large text";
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

TEST_F(DialogPictureTest, ARatingStarSwitchedOnIsDrawnLitInThePaletteOfTheStars)
{
    ASSERT_TRUE(window);
    for (bool colourBlind : {false, true}) {
        SCOPED_TRACE(colourBlind ? "colour-blind palette" : "palette");
        Start(0, false, colourBlind);
        ShowDialog(ConfigType::RateConfig);
        const std::string stars = "ConfigUIPanel/RatePanel/starsPanel/ToggleStar";
        const PixelRect slot = DrawList::Bounds(DrawList::QuadOf(*Panel(stars + "3"), window->Box()));
        const Toggle* toggle = Panel(stars + "3")->GetComponent<Toggle>();
        const GameObject* onPicture = toggle->graphic.empty() ? nullptr : Panel(stars + "3")->Find(toggle->graphic);
        ASSERT_NE(onPicture, nullptr) << "the toggle shows a picture of its own while on";
        const PixelRect lit = DrawList::Bounds(DrawList::QuadOf(*onPicture, window->Box()));
        // Low on the star's body, below its highlight, where the gold is plain.
        const Vec2 point{static_cast<float>(lit.x) + 0.5f * static_cast<float>(lit.width),
                         static_cast<float>(lit.y) + 0.68f * static_cast<float>(lit.height)};
        auto at = [&](const PixelImage& frame) {
            return frame.At(static_cast<int>(point.x), static_cast<int>(point.y));
        };
        const std::uint32_t star = ArtAt("star", lit, point), colourBlindStar = ArtAt("star_colourblind", lit, point);
        ASSERT_FALSE(Close(star, colourBlindStar)) << "the two palettes' stars differ here";

        const std::uint32_t off = at(Frame());
        EXPECT_TRUE(Close(off, ArtAt("rate_star_empty", slot, point))) << std::hex << off;
        // Tapped as a player taps it: the lit star over the slot lets the tap through.
        ASSERT_TRUE(Tap(stars + "3"));
        ASSERT_TRUE(toggle->isOn);
        const PixelImage frame = Frame();
        const std::uint32_t on = at(frame);
        EXPECT_FALSE(Close(on, off)) << std::hex << on;
        EXPECT_TRUE(Close(on, colourBlind ? colourBlindStar : star)) << std::hex << on;
        // The star past the one tapped stays unlit.
        const int step = DrawList::Bounds(DrawList::QuadOf(*Panel(stars + "4"), window->Box())).x - slot.x;
        const std::uint32_t unlit = frame.At(static_cast<int>(point.x) + step, static_cast<int>(point.y));
        EXPECT_TRUE(Close(unlit, off)) << std::hex << unlit;
    }
    EXPECT_EQ(err.str(), "");
}

} // namespace
} // namespace Rillway::Testing
