// rillway-gen sounds: the twelve clips as WAV files named after their sounds.
#include "app/gen/SoundsCommand.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Runs the built program rather than calling RunSounds, so argument parsing, the folder's making
// and the files on disk are covered together.
TEST(SoundsCommandTest, WritesTwelveWavFilesNamedAfterTheirSounds)
{
    // This test never makes the subfolder itself, so the run also has to create it.
    std::string folder = MakeTempFolder() + "/sounds";
    ProgramResult r = RunProgram(RILLWAY_GEN_BINARY, {"sounds", "--out", folder});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // A RIFF file starts with "RIFF", four bytes of size and then "WAVE", so bytes 4 to 7 are
        // left unchecked. In a file shorter than 12 bytes the missing part stays NUL and the
        // comparison fails.
        std::string head(12, '\0');
        in.read(head.data(), 12);
        EXPECT_EQ(head.substr(0, 4), "RIFF") << names.back();
        EXPECT_EQ(head.substr(8, 4), "WAVE") << names.back();
    }
    // A directory iterator gives entries in no set order. Comparing the whole sorted list catches
    // a surplus file as well as a missing one.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bg.wav", "Chapters.wav", "Coin.wav", "Currency.wav", "Explode.wav",
                                               "Lightning.wav", "Other.wav", "PumpClick.wav", "Rate.wav", "Robot.wav",
                                               "Stars.wav", "WaterFlow.wav"}));
    // 32 s of 16-bit mono at 44.1 kHz, and its header.
    EXPECT_EQ(fs::file_size(folder + "/Bg.wav"), 44u + 2u * 44100 * 32);
    EXPECT_THAT(r.err, HasSubstr("Bg.wav  32.00 s"));
}

TEST(SoundsCommandTest, AFolderThatCannotBeMadeIsNamedAndNothingIsLeftHalfWritten)
{
    std::string folder = MakeTempFolder();
    std::ofstream(folder + "/taken") << "a file where the folder would go";
    // Called directly, so that status and message can be compared whole.
    SoundsOutcome outcome = RunSounds(folder + "/taken");
    EXPECT_EQ(outcome.m_status, 2);
    EXPECT_EQ(outcome.m_err, "sounds: " + folder + "/taken: the folder cannot be made (Not a directory)\n");
    // The one entry left is the file "taken" itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    ProgramResult r = RunProgram(RILLWAY_GEN_BINARY, {"sounds"});
    EXPECT_EQ(r.status, 2) << "--out is required";
}

} // namespace
} // namespace Rillway::Testing
