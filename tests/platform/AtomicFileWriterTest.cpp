// A file written in pieces: it appears whole at the commit, and a writer that never commits leaves the old file alone.
#include "platform/AtomicFileWriter.h"
#include "support/ReadFile.h"

#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Rillway {
namespace {

size_t EntriesIn(const std::string& pFolder)
{
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(pFolder), std::filesystem::directory_iterator()));
}

TEST(AtomicFileWriterTest, ThePiecesTakeTheTargetsPlaceTogetherAtTheCommit)
{
    const std::string folder = Testing::MakeTempFolder();
    const std::string path = folder + "/catalogue.json";
    std::ofstream(path, std::ios::binary) << "old";
    // Small pieces around one larger than the writer gathers, in their order.
    const std::string large(3 << 20, 'x');
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path)) << writer.LastError();
    std::string expected;
    for (const std::string& piece : {std::string("{"), large, std::string("y"), large, std::string("}")}) {
        ASSERT_TRUE(writer.Append(piece));
        expected += piece;
        EXPECT_EQ(Testing::ReadFile(path), "old");
    }
    ASSERT_TRUE(writer.Commit()) << writer.LastError();
    EXPECT_EQ(Testing::ReadFile(path), expected);
    EXPECT_EQ(EntriesIn(folder), 1u);
}

TEST(AtomicFileWriterTest, AWriterThatNeverCommitsLeavesTheOldFileAndNoTemporary)
{
    const std::string folder = Testing::MakeTempFolder();
    const std::string path = folder + "/catalogue.json";
    std::ofstream(path, std::ios::binary) << "old";
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        ASSERT_TRUE(writer.Append(std::string(2 << 20, 'z')));
        EXPECT_EQ(EntriesIn(folder), 2u);
    }
    EXPECT_EQ(Testing::ReadFile(path), "old");
    EXPECT_EQ(EntriesIn(folder), 1u);

    // A target that is a folder is refused before anything is made.
    AtomicFileWriter refused;
    EXPECT_FALSE(refused.Open(folder));
    EXPECT_EQ(refused.LastError(), "it is a folder, not a regular file");
    EXPECT_FALSE(refused.Append("text"));
    EXPECT_FALSE(refused.Commit());
}

} // namespace
} // namespace Rillway
