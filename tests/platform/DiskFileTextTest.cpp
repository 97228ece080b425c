// Whole-file text on disk: round trips, missing files, and writes that fail without harm.
#include "platform/DiskFileText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::Optional;

class DiskFileTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::path(testing::TempDir()) / "rillway-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    DiskFileText files;
    fs::path dir;
};

TEST_F(DiskFileTextTest, WhatIsWrittenIsReadBackWhole)
{
    std::string binary("line one\nline two\r\n\0after a zero byte", 37);
    const std::string cases[] = {"{\"coins\": 120}", binary, "", std::string(200000, 'x')};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(files.WriteAllText(PathOf("save.json"), text));
        EXPECT_THAT(files.ReadAllText(PathOf("save.json")), Optional(text));
    }
    EXPECT_THAT(Entries(), ElementsAre("save.json")) << "no temporary file is left behind";
}

TEST_F(DiskFileTextTest, AMissingFileReadsAsNothing)
{
    EXPECT_EQ(files.ReadAllText(PathOf("absent.json")), std::nullopt);
    EXPECT_EQ(files.ReadAllText(PathOf("no/such/folder/file.json")), std::nullopt);
}

TEST_F(DiskFileTextTest, AFailedWriteKeepsTheOldContentAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(files.WriteAllText(PathOf("save.json"), "old"));

    EXPECT_FALSE(files.WriteAllText(PathOf("missing-folder/save.json"), "new"));

    // A folder where the file should be: the rename over it fails.
    fs::create_directory(dir / "taken");
    std::ofstream(dir / "taken" / "inside") << "kept";
    EXPECT_FALSE(files.WriteAllText(PathOf("taken"), "new"));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));

    EXPECT_THAT(files.ReadAllText(PathOf("save.json")), Optional(std::string("old")));
    EXPECT_THAT(Entries(), ElementsAre("save.json", "taken"));
}

TEST_F(DiskFileTextTest, AWriteIntoAReadOnlyFolderFailsAndKeepsTheOldContent)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(files.WriteAllText(PathOf("save.json"), "old"));
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);

    EXPECT_FALSE(files.WriteAllText(PathOf("save.json"), "new"));
    EXPECT_THAT(files.ReadAllText(PathOf("save.json")), Optional(std::string("old")));
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_THAT(Entries(), ElementsAre("save.json"));
}

TEST_F(DiskFileTextTest, AFolderIsNotAReadableFile)
{
    EXPECT_EQ(files.ReadAllText(dir.string()), std::nullopt);
}

} // namespace
} // namespace Rillway::Testing
