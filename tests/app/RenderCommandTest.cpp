// rillway-gen render: a level drawn with the game's art, as the game lays its
// board out, with no window, and the target route over it as water.
#include "support/Picture.h"

#include "support/ReadFile.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace Rillway::Testing {
namespace {

// The source opens right into two straights turned across, then the sink; the
// elbow below the source is off the route. The rest of the 6-wide board is empty.
std::string LevelText()
{
    std::string text = "5,0,4,0;1,0,2,0;1,0,2,0;6,1,0,0;-1,0,0,0;-1,0,0,0;2,0,1,0;";
    for (int cell = 7; cell < 48; ++cell)
        text += "-1,0,0,0;";
    return text + "|";
}

// The board as the scene lays it out in the 640 x 940 tray: cells of 140
// units at 0.72, 100.8 pixels, the 6 x 8 grid in the tray's middle.
constexpr double kCell = 140 * 0.72;
constexpr double kLeft = (640 - 6 * kCell) / 2;
constexpr double kTop = (940 - 8 * kCell) / 2;
double X(double pColumn) { return kLeft + (pColumn + 0.5) * kCell; }
double Y(double pRow) { return kTop + (pRow + 0.5) * kCell; }

class RenderCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTempFolder();
        level = folder + "/mine.txt";
        std::ofstream(level, std::ios::binary) << LevelText();
    }
    // With no display to be had: the pipeline draws without one.
    ProgramResult Render(const std::vector<std::string>& pArgs, const std::string& pInput = "") const
    {
        std::vector<std::string> args = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", RILLWAY_GEN_BINARY, "render"};
        args.insert(args.end(), pArgs.begin(), pArgs.end());
        return RunProgram("/usr/bin/env", args, pInput);
    }

    std::string folder;
    std::string level;
};

constexpr std::uint32_t kWater = 0x35B6F0;
constexpr std::uint32_t kCrest = 0xA8E6FF;

TEST_F(RenderCommandTest, DrawsTheBoardInItsTrayAndTheRouteAsWater)
{
    const ProgramResult plain = Render({level, "--out", folder + "/plain.png"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    const ProgramResult routed = Render({level, "--route", "--out", folder + "/route.png"});
    ASSERT_EQ(routed.status, 0) << routed.err;

    const Picture board = ReadPng(folder + "/plain.png");
    const Picture route = ReadPng(folder + "/route.png");
    EXPECT_EQ(board.width, 640);
    EXPECT_EQ(board.height, 940);
    EXPECT_EQ(route.width, 640);
    // Between the two straights the route's crest runs, and its water a little off the middle.
    const double between = X(1.5);
    EXPECT_EQ(route.At(between, Y(0)), kCrest);
    EXPECT_EQ(route.At(between, Y(0) + 0.06 * kCell), kWater);
    EXPECT_EQ(route.At(X(3) - 0.3 * kCell, Y(0) + 0.06 * kCell), kWater) << "the water runs on into the sink";
    // Without --route the brass of the straights shows there; off the route nothing changes.
    EXPECT_NE(board.At(between, Y(0) + 0.06 * kCell), kWater);
    for (const auto& [column, row] : {std::pair{0.0, 1.0}, {3.0, 4.0}, {5.0, 7.0}})
        EXPECT_EQ(board.At(X(column), Y(row)), route.At(X(column), Y(row))) << column << ", " << row;
    // A blank cell is the art's dark well, not the tray around it.
    EXPECT_NE(board.At(X(3), Y(4)), board.At(kLeft / 2, Y(4)));
}

TEST_F(RenderCommandTest, AnSvgPictureIsVectorArtOfTheTraysSize)
{
    const ProgramResult drawn = Render({"-", "--route", "--out", folder + "/route.SVG"}, LevelText());
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    ASSERT_EQ(Render({level, "--route", "--out", folder + "/route.png"}).status, 0);
    const std::string svg = ReadFile(folder + "/route.SVG");
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("width=\"640px\" height=\"940px\""), std::string::npos) << svg.substr(0, 300);
    EXPECT_NE(svg.find("stroke=\"#35B6F0\""), std::string::npos) << "the route's water";
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "the art is drawn as vectors, not as pictures in it";

    // Drawn, it is the PNG picture: each piece's art in its place, and the water over them.
    const Picture picture = RenderSvg(svg);
    const Picture png = ReadPng(folder + "/route.png");
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 940);
    EXPECT_EQ(picture.At(X(1.5), Y(0) + 0.06 * kCell), kWater);
    EXPECT_EQ(picture.At(X(1.5), Y(0)), kCrest);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 6; ++column)
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {-0.3, -0.3}, {0.2, 0.35}, {0.47, 0.0}})
                EXPECT_PRED3(Near, picture.At(X(column + dx), Y(row + dy)), png.At(X(column + dx), Y(row + dy)), 2)
                    << column << " + " << dx << ", " << row << " + " << dy;
    // Around the board, the tray's own art.
    EXPECT_PRED3(Near, picture.At(kLeft / 2, Y(4)), png.At(kLeft / 2, Y(4)), 2);
    EXPECT_PRED3(Near, picture.At(320, 930), png.At(320, 930), 2);
}

TEST_F(RenderCommandTest, RefusesWhatItCannotDrawAndKeepsTheOldPicture)
{
    const std::string picture = folder + "/old.png";
    std::ofstream(picture) << "old";
    std::ofstream(folder + "/bad.txt") << "5,0,4,0;x;|";
    std::ofstream(folder + "/noroute.txt") << LevelText().replace(0, 7, "5,0,1,0");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{level, "--out", folder + "/mine.jpg"}, 2, "render: --out " + folder + "/mine.jpg: a picture's name ends in .png or .svg\n"},
        {{folder + "/bad.txt", "--out", picture}, 2, folder + "/bad.txt: cell 0x1: \"x\" is not a cell code (four comma-separated numbers K,F,R,X)\n"},
        {{folder + "/none.txt", "--out", picture}, 2, folder + "/none.txt: cannot be read: no such file or directory\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Render(c.args);
        EXPECT_EQ(result.status, c.status) << c.args[0];
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(ReadFile(picture), "old");
    }
    // A source that opens up, off the board: the board is drawn, with no route and a status that says so.
    const ProgramResult noRoute = Render({folder + "/noroute.txt", "--route", "--out", picture});
    EXPECT_EQ(noRoute.status, 1);
    EXPECT_EQ(noRoute.err, "render: " + folder +
                               "/noroute.txt: the game's route search finds no route; the board is drawn without one\n");
    EXPECT_EQ(ReadPng(picture).width, 640);
}

} // namespace
} // namespace Rillway::Testing
