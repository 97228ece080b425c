// Whole-file text on disk: round trips, missing files, writes that fail without harm, links, and leftovers.
#include "platform/DiskFileText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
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

// Exercises reading and writing whole files against a real folder made afresh for each test.
// Besides the returned text or success flag, tests list the folder through Entries, because a
// write goes through a temporary file beside its target and a stray one would show up there. The
// rule checked throughout is that a write either replaces the target completely or leaves it as it
// was, with LastError giving the reason for a failure. TearDown removes the folder with all that
// is in it.
class DiskFileTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer,
        // and dir can be set only afterwards.
        std::string pattern = (fs::path(testing::TempDir()) / "rillway-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // A test that stops early may leave the folder read-only, and remove_all could not delete
        // its entries then.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    // Sorted because directory iteration has no fixed order. Subfolders are listed by name and not
    // entered.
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
    // The length is given because construction from a plain literal would stop at the zero byte: 9
    // + 10 + 1 + 17 = 37 bytes.
    std::string binary("line one\nline two\r\n\0after a zero byte", 37);
    // All go to the same path, so the empty text also shows that nothing of the longer file before
    // it remains, and that an empty file reads as an empty string and not as nothing.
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
    // The folder loses its write permission while save.json keeps its own. The write fails because
    // it needs a new entry in the folder, not because the file is closed to it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);

    EXPECT_FALSE(files.WriteAllText(PathOf("save.json"), "new"));
    EXPECT_THAT(files.ReadAllText(PathOf("save.json")), Optional(std::string("old")));
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_THAT(Entries(), ElementsAre("save.json"));
}

TEST_F(DiskFileTextTest, AFolderIsNotAReadableFile)
{
    EXPECT_EQ(files.ReadAllText(dir.string()), std::nullopt);
    EXPECT_EQ(files.LastError(), "it is a folder");
    EXPECT_EQ(files.ReadAllText(PathOf("absent.json")), std::nullopt);
    // The second failure replaces the reason left by the first.
    EXPECT_EQ(files.LastError(), "no such file or directory");
}

TEST_F(DiskFileTextTest, AReadStopsAtItsBoundEvenOnAFileThatNeverEnds)
{
    // The bound is inclusive: 65536 bytes are read, and 65537 are refused outright instead of
    // being cut short.
    DiskFileText small(1 << 16);
    ASSERT_TRUE(files.WriteAllText(PathOf("edge"), std::string(1 << 16, 'x')));
    EXPECT_THAT(small.ReadAllText(PathOf("edge")), Optional(std::string(1 << 16, 'x')));
    ASSERT_TRUE(files.WriteAllText(PathOf("past"), std::string((1 << 16) + 1, 'x')));
    EXPECT_EQ(small.ReadAllText(PathOf("past")), std::nullopt);
    EXPECT_EQ(small.LastError(), "it is longer than 65536 bytes");
    DiskFileText mebibyte(std::size_t{1} << 20);
    // This device has no end and no useful size to check beforehand, so the bound has to be
    // applied to the bytes as they are read.
    EXPECT_EQ(mebibyte.ReadAllText("/dev/zero"), std::nullopt);
    EXPECT_EQ(mebibyte.LastError(), "it is longer than 1 MiB");
}

TEST_F(DiskFileTextTest, AWriteThroughALinkReplacesTheFileItNamesAndKeepsTheLink)
{
    fs::create_directory(dir / "real");
    ASSERT_TRUE(files.WriteAllText(PathOf("real/save.json"), "old"));
    // A relative link, a link to that link, and a link whose file is not there yet.
    fs::create_symlink("real/save.json", dir / "near");
    // This link holds a full path, while "near" holds one relative to its own folder, so both
    // kinds are followed. Writing to "far" passes through two links before it reaches
    // real/save.json.
    fs::create_symlink(dir / "near", dir / "far");
    fs::create_symlink("real/new.json", dir / "dangling");

    ASSERT_TRUE(files.WriteAllText(PathOf("near"), "through near")) << files.LastError();
    EXPECT_THAT(files.ReadAllText(PathOf("real/save.json")), Optional(std::string("through near")));
    ASSERT_TRUE(files.WriteAllText(PathOf("far"), "through far")) << files.LastError();
    EXPECT_THAT(files.ReadAllText(PathOf("real/save.json")), Optional(std::string("through far")));
    ASSERT_TRUE(files.WriteAllText(PathOf("dangling"), "made")) << files.LastError();
    EXPECT_THAT(files.ReadAllText(PathOf("real/new.json")), Optional(std::string("made")));

    for (const char* link : {"near", "far", "dangling"})
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    // A rename onto the link's own path would have turned it into a regular file, so the write has
    // to find the final target first.
    EXPECT_THAT(Entries(), ElementsAre("dangling", "far", "near", "real"));
    std::vector<std::string> real;
    for (const auto& entry : fs::directory_iterator(dir / "real"))
        real.push_back(entry.path().filename().string());
    std::sort(real.begin(), real.end());
    EXPECT_THAT(real, ElementsAre("new.json", "save.json")) << "the temporary goes beside the file, not the link";

    // These two links name each other and never reach a file, so following them has to end in a
    // failure.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    EXPECT_FALSE(files.WriteAllText(PathOf("loop-a"), "never"));
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a"));
}

TEST_F(DiskFileTextTest, AnExistingTargetThatIsNoRegularFileIsRefusedAndLeftAsItIs)
{
    // Opening a FIFO normally waits for the other end, so a write that simply opened this one
    // could hang. It has to be refused by its type.
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0644), 0);
    fs::create_symlink("pipe", dir / "to-pipe");
    fs::create_directory(dir / "taken");
    std::ofstream(dir / "taken" / "inside") << "kept";
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"pipe", "it is a FIFO, not a regular file"}, Case{"to-pipe", "it is a FIFO, not a regular file"},
                          Case{"taken", "it is a folder, not a regular file"}}) {
        EXPECT_FALSE(files.WriteAllText(PathOf(c.name), "new")) << c.name;
        // For "to-pipe" the reason describes what the link leads to, not the link.
        EXPECT_EQ(files.LastError(), c.why) << c.name;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_TRUE(fs::is_symlink(dir / "to-pipe"));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_THAT(Entries(), ElementsAre("pipe", "taken", "to-pipe"));
}

TEST_F(DiskFileTextTest, AWriteRemovesTheTemporariesAKilledWriteOfTheSameFileLeft)
{
    // Only the first two are leftovers of save.json: its name, ".tmp-" and six letters or digits.
    // The others belong to another file, have four characters at the end, or contain punctuation.
    for (const char* name : {"save.json.tmp-Ab12Cd", "save.json.tmp-zzzzzz", "other.json.tmp-Ab12Cd", "save.json.tmp-kept", "save.json.tmp-a.b-cd"})
        std::ofstream(dir / name) << "left";
    // A temporary that a write still going holds.
    const int held = open(PathOf("save.json.tmp-Held99").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    // The lock belongs to this open descriptor, so a separate open of the same file is denied it
    // even within one process. That lets the test play the part of another writer.
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_TRUE(files.WriteAllText(PathOf("save.json"), "new")) << files.LastError();
    // Closing gives up the lock, so it must come after the write. The file itself stays and is
    // listed below.
    close(held);
    EXPECT_THAT(Entries(), ElementsAre("other.json.tmp-Ab12Cd", "save.json", "save.json.tmp-Held99", "save.json.tmp-a.b-cd",
                                       "save.json.tmp-kept"));
}

} // namespace
} // namespace Rillway::Testing
