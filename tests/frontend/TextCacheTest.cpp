// Texts set in DejaVu Sans: UTF-8 throughout, and made smaller where their box is too small.
#include "platform/DrawList.h"
#include "frontend/FontFinder.h"
#include "frontend/GameWindow.h"
#include "frontend/SceneRenderer.h"
#include "frontend/TextCache.h"
#include "platform/Scene.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace Rillway::Testing {
namespace {

class TextCacheTest : public testing::Test {
protected:
    TextCacheTest()
    {
        std::string error;
        window = GameWindow::Offscreen(error);
        EXPECT_TRUE(window) << error;
        texts = std::make_unique<TextCache>(window->renderer(), err);
    }

    // How many pixels are inked in each row of a 400 x 100 box at the centre, the text
    // drawn in it in white, as the game draws its texts.
    std::vector<int> InkByRow(const std::string& content)
    {
        Scene scene;
        GameObject* label = scene.CreateRoot("Label");
        label->size = {400, 100};
        auto* text = label->AddComponent<Text>();
        text->text = content;
        text->fontSize = 60;
        text->bold = true;
        text->color = {1, 1, 1, 1};
        SceneRenderer renderer(window->renderer(), RILLWAY_TEST_DIR "/frontend/art", err);
        renderer.Draw(DrawList::Build(scene, window->Box()));
        PixelImage frame = window->ReadPixels();
        std::vector<int> rows(100);
        for (int y = 0; y < 100; ++y)
            for (int x = 160; x < 560; ++x)
                rows[static_cast<std::size_t>(y)] += (frame.At(x, 590 + y) & 0xFF) > 128;
        return rows;
    }

    std::ostringstream err;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<TextCache> texts;
};

TEST_F(TextCacheTest, TheGamesTypefaceIsFoundInBothWeights)
{
    auto regular = FontFinder::Find(false), bold = FontFinder::Find(true);
    ASSERT_TRUE(regular && bold) << "fonts-dejavu-core is installed by scripts/install-deps.sh";
    EXPECT_TRUE(std::filesystem::exists(*regular));
    EXPECT_NE(*regular, *bold);
}

TEST_F(TextCacheTest, TurkishLettersAreDrawnWithTheirMarks)
{
    std::vector<int> plainRows = InkByRow("Cik");
    std::vector<int> turkishRows = InkByRow("Çık");
    // The cedilla hangs below the line where the plain C has nothing, and the dotless ı
    // leaves out the dot above the i.
    int belowPlain = 0, belowTurkish = 0, dotPlain = 0, dotTurkish = 0;
    std::size_t baseline = plainRows.size() * 3 / 4, dotRow = plainRows.size() / 2;
    for (std::size_t y = baseline; y < plainRows.size(); ++y) {
        belowPlain += plainRows[y];
        belowTurkish += turkishRows[y];
    }
    for (std::size_t y = 0; y < dotRow; ++y) {
        dotPlain += plainRows[y];
        dotTurkish += turkishRows[y];
    }
    EXPECT_GT(belowTurkish, belowPlain + 10);
    EXPECT_GT(dotPlain, dotTurkish);
    EXPECT_EQ(err.str(), "");
}

TEST_F(TextCacheTest, TextTooBigForItsBoxIsSetSmallerToFit)
{
    const auto* roomy = texts->Get("Level 12", true, 48, {400, 80});
    ASSERT_NE(roomy, nullptr);
    const auto* tight = texts->Get("Five new levels every day", false, 48, {300, 60});
    ASSERT_NE(tight, nullptr);
    EXPECT_LE(tight->width, 300);
    EXPECT_LE(tight->height, 60);
    // As large as still fits: on one line in a box one line high, and no smaller
    // than that on two where the box is tall enough for them.
    const auto* oneLine = texts->Get("Five new levels every day", false, 48, {300, 40});
    ASSERT_NE(oneLine, nullptr);
    EXPECT_LE(oneLine->width, 300);
    EXPECT_GT(oneLine->width, 200) << "as large as still fits";
    EXPECT_GE(tight->pixels, oneLine->pixels);
    const auto* wrapped = texts->Get("Watch a short video\nto earn coins.", false, 40, {500, 120});
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GT(wrapped->height, roomy->height) << "two lines";
    EXPECT_LE(wrapped->height, 120);
}

TEST_F(TextCacheTest, TextTooWideForOneLineWrapsBetweenWordsWhereTheBoxHasTheHeight)
{
    const std::string body = "Five new levels every day, with coins for each one you win.";
    const auto* line = texts->Get("Five new levels", false, 26, {500, 140});
    ASSERT_NE(line, nullptr);
    const auto* wrapped = texts->Get(body, false, 26, {500, 140});
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->pixels, 26) << "onto more lines, not smaller";
    EXPECT_GE(wrapped->height, 2 * line->height);
    EXPECT_LE(wrapped->width, 500);
    EXPECT_LE(wrapped->height, 140);
    // A box one line high keeps it on one line, made smaller.
    const auto* shrunk = texts->Get(body, false, 26, {500, 40});
    ASSERT_NE(shrunk, nullptr);
    EXPECT_LT(shrunk->pixels, 26);
    EXPECT_LE(shrunk->height, 40);
    EXPECT_LE(shrunk->width, 500);
    // A word wider than the box is not broken: the type gets smaller until it fits across.
    const auto* word = texts->Get("Unbreakable", true, 60, {200, 300});
    ASSERT_NE(word, nullptr);
    EXPECT_LT(word->pixels, 60);
    EXPECT_LE(word->width, 200);
    EXPECT_LT(word->height, 2 * 60) << "one line";
}

} // namespace
} // namespace Rillway::Testing
