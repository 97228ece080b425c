// The sound clips' lengths: read from the data file, and a damaged file named with the place of its fault.
#include "platform/ClipLengths.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Loads clip lengths from small JSON files that Written puts in a temporary folder, and checks
// either the seconds read or the error thrown. The error text is the file's path, then the place
// inside the JSON, then what was wrong there, so tests keep the path that Written returns.
std::string Written(const std::string& text)
{
    std::string path = MakeTempFolder() + "/audio.json";
    std::ofstream(path) << text;
    return path;
}

TEST(ClipLengthsTest, ReadsTheSecondsOfEachClip)
{
    auto lengths = ClipLengths::Load(Written(R"({"clips": {"bg": 32, "pumpclick": 0.15, "silence": 0}})"));
    EXPECT_EQ(lengths.size(), 3u);
    EXPECT_FLOAT_EQ(lengths.at("bg"), 32.f);
    EXPECT_FLOAT_EQ(lengths.at("pumpclick"), 0.15f);
    EXPECT_FLOAT_EQ(lengths.at("silence"), 0.f);
    // Depends on the real data file being found and still giving this clip 0.15 seconds.
    EXPECT_FLOAT_EQ(ClipLengths::Game().at("pumpclick"), 0.15f) << "the game's own file";
}

TEST(ClipLengthsTest, AWrongShapeNamesTheFileAndThePlace)
{
    struct Case {
        const char* text;
        // The text expected directly after the path in the message.
        std::string place;
    };
    // A top-level array fails like an object without "clips". For a bad entry the place includes
    // the clip's name, and the value is shown as JSON, so a string keeps its quotes. The upper
    // limit is tested just past its edge with 600.5; 1e300 is too large for a float but must still
    // be reported as it was read.
    for (const Case& c : {
             Case{R"([1, 2])", ": clips: missing"},
             Case{R"({"sounds": {}})", ": clips: missing"},
             Case{R"({"clips": [1.5]})", ": clips: must map clip names to seconds"},
             Case{R"({"clips": {"bg": "long"}})", ": clips.bg: must be a number of seconds from 0 to 600, found \"long\""},
             Case{R"({"clips": {"bg": 32, "coin": null}})", ": clips.coin: must be a number of seconds from 0 to 600, found null"},
             Case{R"({"clips": {"coin": -0.5}})", ": clips.coin: must be a number of seconds from 0 to 600, found -0.5"},
             Case{R"({"clips": {"coin": 1e300}})", ": clips.coin: must be a number of seconds from 0 to 600, found 1e+300"},
             Case{R"({"clips": {"coin": 600.5}})", ": clips.coin: must be a number of seconds from 0 to 600, found 600.5"},
         }) {
        std::string path = Written(c.text);
        try {
            ClipLengths::Load(path);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(path + c.place)) << c.text;
        }
    }
}

} // namespace
} // namespace Rillway::Testing
