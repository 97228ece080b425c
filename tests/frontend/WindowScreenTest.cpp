// The game without --headless: in memory with --video offscreen, and headless where no display opens.
#include "platform/Json.h"

#include "support/JsonLines.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <fstream>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Width and height from a PNG file's header, or nothing when it is no PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size needs 24 bytes: 8 of signature, 4 of chunk length, the 4 letters IHDR, then width
    // and height of 4 bytes each, at offsets 16 and 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // PNG numbers are big-endian: the bytes 00 00 02 D0 give 2 * 256 + 208 = 720. The cast to
    // unsigned char keeps bytes above 127 from turning negative and spoiling the bits already
    // gathered.
    auto word = [&](int at) {
        int v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(at + i)]);
        return v;
    };
    return std::make_pair(word(16), word(20));
}

class WindowScreenTest : public testing::Test {
protected:
    // Set in the test's own environment, which the program inherits, so its runs need no real
    // sound device.
    WindowScreenTest() : folder(MakeTempFolder()) { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    ProgramResult Game(std::vector<std::string> args, const std::string& script)
    {
        // The profile lives in the test's own temporary folder and the date is fixed, so a run
        // depends neither on earlier games nor on the day.
        args.insert(args.end(), {"--profile", folder + "/profile.db", "--date", "2026-12-23", "--script", "-"});
        return RunProgram(RILLWAY_BINARY, args, script);
    }

    std::string folder;
};

TEST_F(WindowScreenTest, OffscreenTheScriptPlaysInRealTimeWithFrameTimesAndPictures)
{
    std::string picture = folder + "/level.png";
    ProgramResult r = Game({"--video", "offscreen"}, "level 1\nwait 0.5\ndump\nshot " + picture + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
    // Only the dump prints a line; a shot that succeeds prints nothing.
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_GT(lines[0]["time"].get<double>(), 0) << "frames ran while the script waited";
    ASSERT_TRUE(lines[0].contains("frameMs"));
    EXPECT_GT(lines[0]["frameMs"].get<double>(), 0);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(PngSize(picture), std::make_pair(720, 1280));
}

TEST_F(WindowScreenTest, HeadlessShotsArePicturesToo)
{
    std::string picture = folder + "/menu.png";
    // The second shot must fail, as its folder does not exist. It reports this as a JSON line
    // after the dump's, and the program still ends with status 0.
    ProgramResult r = Game({"--headless"}, "shot " + picture + "\ndump\nshot " + folder + "/no/such/folder/x.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PngSize(picture), std::make_pair(720, 1280));
    auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_FALSE(lines[0].contains("frameMs")) << "no window, no frame times";
    EXPECT_EQ(lines[1]["shot"], folder + "/no/such/folder/x.png");
    EXPECT_THAT(lines[1]["error"].get<std::string>(), HasSubstr("cannot be written"));
}

TEST_F(WindowScreenTest, WithNoDisplayItSaysSoInOneLineAndPlaysHeadless)
{
    // No display at all, and a display driver that does not exist.
    for (const char* driver : {"", "no-such-display"}) {
        SCOPED_TRACE(driver);
        std::map<std::string, std::optional<std::string>> kept;
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* was = std::getenv(name);
            kept[name] = was ? std::optional<std::string>(was) : std::nullopt;
            // All three are cleared so that a display on the machine running the tests cannot be
            // found.
            unsetenv(name);
        }
        // The empty case leaves SDL_VIDEODRIVER unset, and SDL chooses a driver itself.
        if (*driver)
            setenv("SDL_VIDEODRIVER", driver, 1);
        ProgramResult r = Game({}, "dump\n");
        // Put back before the first ASSERT, which would leave the test on failure and pass the
        // changed environment on to later ones.
        for (const auto& [name, value] : kept)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_THAT(r.err, testing::StartsWith("rillway: no display ("));
        EXPECT_THAT(r.err, HasSubstr("); playing headless\n"));
        // One newline in all of standard error means the notice is the only line there.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        auto lines = JsonLines(r.out);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["time"], 0) << "simulated time";
    }
}

} // namespace
} // namespace Rillway::Testing
