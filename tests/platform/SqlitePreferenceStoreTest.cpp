// The on-disk profile: keeps what it is given, survives a kill, recovers from a damaged file,
// and never loses an intact one it cannot write.
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceBatch.h"
#include "platform/ProfilePath.h"
#include "platform/HeadlessServices.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/SmallDisk.h"
#include "support/UnprivilegedUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

using namespace Rillway;
namespace fs = std::filesystem;
using testing::HasSubstr;
using Rillway::Testing::SmallDisk;
using Rillway::Testing::UnprivilegedUser;

// Binary mode keeps each byte as it is on disk. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Replaces the whole file. The unnamed stream closes at the end of the statement, so the bytes
    // are in place before a store opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Entries as plain pairs, which GoogleTest can compare and print.
std::vector<std::pair<std::string, PreferenceValue>> Flatten(const std::vector<PreferenceEntry>& entries)
{
    std::vector<std::pair<std::string, PreferenceValue>> out;
    for (const PreferenceEntry& entry : entries)
        out.emplace_back(entry.key, entry.value);
    return out;
}

// The one line a recovery prints must be the same on err and in the log, and name every part.
void ExpectOneLineNaming(const std::string& err, const RecordingLog& log, const std::vector<std::string>& parts)
{
    // Stops here when nothing was printed, because back() and substr below need at least one
    // character.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(err.back(), '\n');
    // The stream's text ends in a newline and the log's line does not, so it is cut off before
    // comparing.
    EXPECT_THAT(log.Lines(), testing::ElementsAre(err.substr(0, err.size() - 1)));
    for (const std::string& part : parts)
        EXPECT_THAT(err, HasSubstr(part));
}

// Each test gets its own temporary folder and opens profiles in it. Open reports through a stream
// and a log: OpenQuietly demands that both stay empty, and ExpectOneLineNaming that both hold the
// same single line. Tests that need a refusal from the system act as an ordinary user or use a
// small mounted disk, and skip when that is not possible.
class SqlitePreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::path(testing::TempDir()) / "rillway-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }

    void TearDown() override
    {
        // The path stays empty when mkdtemp failed, and walking an empty path would throw.
        if (m_dir.empty())
            return;
        // Tests take permissions away; give them back so everything can be removed.
        for (const auto& entry : fs::recursive_directory_iterator(m_dir))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    std::string PathIn(const std::string& name) const { return (m_dir / name).string(); }

    // Lets the user "nobody" reach the files of the test, as they would be in a player's home.
    void OpenToOtherUsers()
    {
        // mkdtemp makes a folder that its owner alone may enter, so another user needs read and
        // search rights on it before reaching anything inside.
        fs::permissions(m_dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    }

    // Makes `folder` the user "nobody"'s own, as a player's home folder is theirs.
    void GiveToNobody(const fs::path& folder)
    {
        OpenToOtherUsers();
        // Changing a file's owner takes root's rights. Without them the folder keeps the owner
        // that made it.
        if (geteuid() == 0) {
            ASSERT_EQ(chown(folder.c_str(), UnprivilegedUser::kNobody, UnprivilegedUser::kNobody), 0);
        }
    }

    // A profile with a little of everything, closed cleanly.
    void SeedProfile(const std::string& path)
    {
        // The store is closed when the function returns, so callers find a finished profile file
        // and may then change its rights or fill its disk.
        auto store = OpenQuietly(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 120);
        store->SetString("LocalTime", "2026,12,23");
        store->SetInt("FixedLevel1", 3);
    }

    void ExpectSeededValues(const IPreferenceStore& store)
    {
        EXPECT_EQ(store.GetInt("coins"), 120);
        EXPECT_EQ(store.GetString("LocalTime"), "2026,12,23");
        EXPECT_EQ(store.GetInt("FixedLevel1"), 3);
        // The count catches extra entries, which the three lookups would miss.
        EXPECT_EQ(store.All().size(), 3u);
    }

    // The seeded profile at `path` cannot take writes: it opens with everything it holds,
    // says once why progress will not be saved, keeps the writes in memory, and leaves the
    // file exactly as it was.
    void ExpectPlayedOnAndLeftAsItIs(const std::string& path, const std::string& why, bool asNobody)
    {
        // Taken before the store is opened and before any change of user, so it is the state the
        // file must still have at the end.
        const std::string bytes = ReadBytes(path);
        {
            // The guard is set only when asNobody asks for it. It is declared before the store, so
            // the store is closed first, still under the other user, and the file checks after the
            // block run once the guard is gone.
            std::optional<UnprivilegedUser> nobody;
            // emplace runs only when asNobody is set, as && stops at the first false operand.
            if (asNobody && !nobody.emplace().Ready())
                GTEST_SKIP() << "cannot act as an ordinary user";
            std::ostringstream err;
            RecordingLog log;
            auto store = SqlitePreferenceStore::Open(path, &log, err);
            ASSERT_NE(store, nullptr) << err.str();
            ExpectSeededValues(*store);
            ExpectOneLineNaming(err.str(), log, {path, why, "progress will not be saved"});
            // The warning at opening does not count as a failed save; that takes a write, as the
            // check further down shows.
            EXPECT_FALSE(store->AnySaveFailed());

            // An overwrite, a delete and a second overwrite: each must show in memory at once
            // although none can reach the file.
            store->SetInt("coins", 95);
            store->DeleteKey("FixedLevel1");
            store->SetString("LocalTime", "2026,12,24");
            EXPECT_EQ(store->GetInt("coins"), 95);
            EXPECT_FALSE(store->HasKey("FixedLevel1"));
            EXPECT_EQ(store->GetString("LocalTime"), "2026,12,24");
            EXPECT_TRUE(store->AnySaveFailed());
            // The pattern allows a single newline, at the end, so three failed writes have added
            // nothing to the warning given at opening.
            EXPECT_THAT(err.str(), testing::MatchesRegex("[^\n]*\n")) << "told once";
        }
        EXPECT_EQ(ReadBytes(path), bytes);
        // A file that merely refuses writes must not be handled as a damaged one and moved aside.
        EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    }

    // Opening a healthy or missing profile says nothing at all.
    std::unique_ptr<SqlitePreferenceStore> OpenQuietly(const std::string& path)
    {
        // Works for a profile that does not exist yet as well as for a healthy one. The result may
        // be null, so callers that use it check first.
        std::ostringstream err;
        RecordingLog log;
        auto store = SqlitePreferenceStore::Open(path, &log, err);
        EXPECT_EQ(err.str(), "");
        EXPECT_THAT(log.Lines(), testing::IsEmpty());
        return store;
    }

    // A real profile's bytes, to damage in various ways.
    std::string HealthyProfileBytes()
    {
        std::string path = PathIn("healthy-source.db");
        {
            // The inner block closes the store before the file is read, so the bytes are those of
            // a cleanly closed profile.
            auto store = OpenQuietly(path);
            // The values alone take 200 * 40 = 8000 bytes, which leaves enough file for the cases
            // that overwrite or cut off its later part.
            for (int i = 0; i < 200; ++i)
                store->SetString("level." + std::to_string(i), std::string(40, 'x'));
        }
        return ReadBytes(path);
    }

    fs::path m_dir;
};

TEST_F(SqlitePreferenceStoreTest, BehavesLikeTheMemoryStoreAndKeepsEverythingAcrossReopen)
{
    using Step = std::function<void(IPreferenceStore&)>;
    const std::string injection = "x'); DROP TABLE preferences; --";
    // The same steps are applied to both stores. The entry "bytes" passes its length of 4, because
    // a plain C string would end at the zero byte after "a".
    const std::vector<Step> steps = {
        [](IPreferenceStore& s) { s.SetInt("coins", 120); },
        [](IPreferenceStore& s) { s.SetInt("coins", 95); },
        [](IPreferenceStore& s) { s.SetInt("min", INT_MIN); },
        [](IPreferenceStore& s) { s.SetInt("max", INT_MAX); },
        [](IPreferenceStore& s) { s.SetString("name", "Ada \"the\" plumber"); },
        [](IPreferenceStore& s) { s.SetString("empty", ""); },
        [](IPreferenceStore& s) { s.SetString("bytes", std::string("a\0b\xff", 4)); },
        [](IPreferenceStore& s) { s.SetString("unicode", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"); },
        // Writing the other kind replaces the value, both ways.
        [](IPreferenceStore& s) { s.SetInt("toInt", 1); },
        [](IPreferenceStore& s) { s.SetString("toInt", "one"); },
        [](IPreferenceStore& s) { s.SetInt("toInt", 2); },
        [](IPreferenceStore& s) { s.SetString("toString", "two"); },
        [](IPreferenceStore& s) { s.SetInt("toString", 3); },
        [](IPreferenceStore& s) { s.SetString("toString", "three"); },
        [](IPreferenceStore& s) { s.SetInt("gone", 7); },
        [](IPreferenceStore& s) { s.DeleteKey("gone"); },
        [](IPreferenceStore& s) { s.DeleteKey("never-there"); },
        // Keys that would break a query built by pasting them in.
        [&](IPreferenceStore& s) { s.SetString(injection, "stored as written"); },
        [](IPreferenceStore& s) { s.SetInt("it's", 1); },
        [](IPreferenceStore& s) { s.SetInt("?1", 2); },
        [](IPreferenceStore& s) { s.SetInt("%", 3); },
        [](IPreferenceStore& s) { s.SetInt("", 4); },
        [](IPreferenceStore& s) { s.SetInt("Zebra", 5); },
        [](IPreferenceStore& s) { s.SetInt("apple", 6); },
    };
    // Besides the written keys, this asks for a deleted one, one that was not there at all, "x",
    // which is how the quoted key begins, and "COINS", which must not match "coins".
    const std::vector<std::string> probes = {"coins", "min", "max", "name", "empty", "bytes", "unicode",
        "toInt", "toString", "gone", "never-there", injection, "it's", "?1", "%", "", "Zebra", "apple",
        "x", "COINS"};

    MemoryPreferenceStore expected;
    // A missing folder chain is created.
    const std::string path = PathIn("nested/deeper/profile.db");
    auto store = OpenQuietly(path);
    ASSERT_NE(store, nullptr);
    // Collects every revision seen so far in either store; a later insert that finds its number
    // already present marks a repeat.
    std::set<std::uint64_t> revisions = {expected.Revision(), store->Revision()};
    for (const Step& step : steps) {
        step(expected);
        step(*store);
        // Each write and delete takes a revision that no store had before.
        EXPECT_TRUE(revisions.insert(expected.Revision()).second);
        // This also holds for DeleteKey("never-there"), which removes nothing but still has to
        // take a new revision.
        EXPECT_TRUE(revisions.insert(store->Revision()).second);
    }

    auto expectSame = [&](const IPreferenceStore& actual) {
        // Read before anything else, so that all the lookups below are covered by the final
        // comparison.
        const std::uint64_t revision = actual.Revision();
        std::vector<PreferenceEntry> all = actual.All();
        EXPECT_EQ(Flatten(all), Flatten(expected.All()));
        // The order is by bytes: the empty key comes first, and "Zebra" stands before "apple"
        // because capitals have lower codes.
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
            [](const PreferenceEntry& a, const PreferenceEntry& b) { return a.key < b.key; }));
        for (const std::string& key : probes) {
            SCOPED_TRACE(key);
            EXPECT_EQ(actual.HasKey(key), expected.HasKey(key));
            // Each key is read both as a number and as text, so the two stores must also agree on
            // what a value of the other kind gives. The fallback -7 is not among the stored
            // numbers.
            EXPECT_EQ(actual.GetInt(key, -7), expected.GetInt(key, -7));
            EXPECT_EQ(actual.GetString(key, "fallback"), expected.GetString(key, "fallback"));
        }
        EXPECT_EQ(actual.Revision(), revision) << "reads changed the revision";
    };
    {
        SCOPED_TRACE("while open");
        expectSame(*store);
    }
    // Closes the first store, so what the next one returns has to come from the file.
    store.reset();
    SCOPED_TRACE("after reopening");
    auto reopened = OpenQuietly(path);
    ASSERT_NE(reopened, nullptr);
    // Opening takes a fresh revision too, so something remembered from the closed store cannot
    // pass for current.
    EXPECT_TRUE(revisions.insert(reopened->Revision()).second);
    expectSame(*reopened);
}

TEST_F(SqlitePreferenceStoreTest, AWriteThatReturnedSurvivesTheProcessBeingKilled)
{
    const std::string path = PathIn("profile.db");
    {
        // Closed before the fork, since an SQLite connection must not be carried into a child
        // process.
        auto store = OpenQuietly(path);
        store->SetInt("coins", 5);
        store->SetString("stale", "old");
    }

    // The child sends one byte through this pipe once its writes have returned, which tells the
    // parent that the kill came after them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only plain calls here: the child must never fall back into the test runner.
        close(ready[0]);
        std::ostringstream ignored;
        // The child opens its own store, with no log and a stream that nobody reads.
        auto store = SqlitePreferenceStore::Open(path, nullptr, ignored);
        // Each way out has its own status, so a failure shows which step went wrong: 1 for
        // opening, 2 for the pipe. _exit skips destructors and exit handlers.
        if (!store)
            _exit(1);
        store->SetInt("coins", 1234);
        store->SetString("name", "kept");
        store->DeleteKey("stale");
        char done = 1;
        if (write(ready[1], &done, 1) != 1)
            _exit(2);
        // SIGKILL cannot be caught, so no destructor runs and the store is not closed. The line
        // below is reached only if the signal could not be raised.
        raise(SIGKILL);
        _exit(3);
    }
    // The parent must give up its own writing end, or the read would wait for ever when the child
    // dies without sending; with it closed, the read returns 0.
    close(ready[1]);
    char done = 0;
    EXPECT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    int status = 0;
    // Waiting ensures the child is gone, and its file locks with it, before the profile is opened
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left through one of its _exit calls is caught here, since it was not ended by
    // the signal.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    // No clean close happened, so the writes can only be in the write-ahead journal.
    EXPECT_TRUE(fs::exists(path + "-wal"));
    auto store = OpenQuietly(path);
    ASSERT_NE(store, nullptr);
    // The old value was 5 and "stale" existed, so falling back to the state before the child would
    // fail here.
    EXPECT_EQ(store->GetInt("coins"), 1234);
    EXPECT_EQ(store->GetString("name"), "kept");
    EXPECT_FALSE(store->HasKey("stale"));
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableFileIsMovedAsideWithItsJournalAndAFreshProfileStarted)
{
    std::string overwritten = HealthyProfileBytes();
    // The first 100 bytes are SQLite's file header and are kept, so the file still looks like a
    // database and the damage lies behind it. The pattern is fixed: byte 100 becomes 3700 % 251 =
    // 186.
    for (size_t i = 100; i < overwritten.size(); ++i)
        overwritten[i] = static_cast<char>(i * 37 % 251);
    // Every page still reads, but the file claims one more than its tables use.
    std::string orphanPage = HealthyProfileBytes();
    {
        // Read as unsigned, because a plain char above 7F would turn negative and spoil the shifts
        // below.
        auto byteAt = [&](size_t i) { return static_cast<unsigned char>(orphanPage[i]); };
        // SQLite's header stores numbers with the high byte first. The page size is at offset 16,
        // where 10 00 in hex means 4096.
        size_t pageSize = byteAt(16) << 8 | byteAt(17);
        // The number of pages is a four-byte field at offset 28.
        uint32_t pages = static_cast<uint32_t>(byteAt(28)) << 24 | byteAt(29) << 16 | byteAt(30) << 8 | byteAt(31);
        ++pages;
        // Writes the raised count back, high byte first: the shifts are 24, 16, 8 and 0.
        for (int i = 0; i < 4; ++i)
            orphanPage[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
        // The file grows by one zeroed page to match the new count, so its length and header agree
        // and only the unused page is wrong.
        orphanPage.append(pageSize, '\0');
    }
    // That leaves 4196 bytes. SQLite's page sizes are powers of two from 512 up, so this cut falls
    // inside a page whatever the size.
    std::string truncated = HealthyProfileBytes().substr(0, 100 + 4096);

    std::string foreign;
    {
        const std::string foreignPath = PathIn("foreign-source.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreignPath.c_str(), &db), SQLITE_OK);
        // Our table's name and columns, but another program's file.
        const char* sql = "CREATE TABLE preferences (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO preferences VALUES ('theirs', 1);";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the bytes are read, so the file is complete on its own.
        sqlite3_close(db);
        foreign = ReadBytes(foreignPath);
    }

    // The bytes are written as the profile itself. The name labels failures and also serves as the
    // case's folder.
    struct Case {
        const char* name;
        std::string bytes;
        std::string walBytes; // empty: no journal beside the file
    };
    const Case cases[] = {
        {"plain text", "these are my notes, not a database\n", ""},
        {"garbage with a stale journal", std::string(3000, '\x9c'), "journal that belongs to the garbage"},
        {"profile with its pages overwritten", overwritten, ""},
        {"profile cut short", truncated, ""},
        {"profile with a page nothing refers to", orphanPage, ""},
        {"another program's database", foreign, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a folder for each case no earlier recovery is in the way, so the moved file is
        // expected under number 1 each time.
        const fs::path folder = m_dir / c.name;
        fs::create_directory(folder);
        const std::string path = (folder / "profile.db").string();
        const std::string movedTo = path + ".damaged-1";
        WriteBytes(path, c.bytes);
        if (!c.walBytes.empty())
            WriteBytes(path + "-wal", c.walBytes);

        std::ostringstream err;
        RecordingLog log;
        auto store = SqlitePreferenceStore::Open(path, &log, err);
        ASSERT_NE(store, nullptr);
        // Nothing is carried over from the old file, not even from the database whose table has
        // matching names.
        EXPECT_THAT(store->All(), testing::IsEmpty());
        ExpectOneLineNaming(err.str(), log, {path, movedTo});
        // The damaged file is kept byte for byte, so its contents can still be looked at
        // afterwards.
        EXPECT_EQ(ReadBytes(movedTo), c.bytes);
        if (!c.walBytes.empty()) {
            // The journal has to go along: left behind, it would lie beside the fresh profile
            // under the name SQLite uses for that profile's own journal.
            EXPECT_EQ(ReadBytes(movedTo + "-wal"), c.walBytes);
        }

        // The fresh profile is a sound one of ours: it takes writes and reopens without a word.
        store->SetInt("coins", 9);
        // Closing first makes the check below a real reading of the new file.
        store.reset();
        auto reopened = OpenQuietly(path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetInt("coins"), 9);
    }
}

TEST_F(SqlitePreferenceStoreTest, EachRecoveryTakesANameNothingElseHolds)
{
    const std::string path = PathIn("profile.db");
    WriteBytes(path, "first damage");
    {
        std::ostringstream err;
        // The store is closed at the end of this statement, so the fresh profile can be
        // overwritten with the second damage.
        ASSERT_NE(SqlitePreferenceStore::Open(path, nullptr, err), nullptr);
    }
    // A lone companion file is enough to make its name taken.
    WriteBytes(path + ".damaged-2-shm", "somebody's file");
    WriteBytes(path, "second damage");

    std::ostringstream err;
    RecordingLog log;
    ASSERT_NE(SqlitePreferenceStore::Open(path, &log, err), nullptr);
    // Number 1 is held by the first recovery and number 2 by its -shm file alone, so the second
    // recovery takes 3.
    ExpectOneLineNaming(err.str(), log, {path, path + ".damaged-3"});
    EXPECT_EQ(ReadBytes(path + ".damaged-1"), "first damage");
    EXPECT_EQ(ReadBytes(path + ".damaged-2-shm"), "somebody's file");
    // The taken name was skipped entirely, with no file placed beside the stranger's one.
    EXPECT_FALSE(fs::exists(path + ".damaged-2"));
    EXPECT_EQ(ReadBytes(path + ".damaged-3"), "second damage");
}

TEST_F(SqlitePreferenceStoreTest, AFileThatCannotBeReadIsLeftAsItIs)
{
    // The player's own folder, where nothing would stop a move.
    const fs::path folder = m_dir / "home";
    const std::string path = (folder / "profile.db").string();
    SeedProfile(path);
    // Read while the rights are still there; the next line takes them all away.
    const std::string bytes = ReadBytes(path);
    fs::permissions(path, fs::perms::none);
    // Renaming needs write rights on the folder and not on the file, so the player could move this
    // file. Leaving it alone is thus the store's own choice.
    GiveToNobody(folder);
    {
        // The guard ends with the block, so the rights are given back by the user that took them.
        UnprivilegedUser nobody;
        if (!nobody.Ready())
            GTEST_SKIP() << "cannot act as an ordinary user";
        std::ostringstream err;
        RecordingLog log;
        // A refusal to read says nothing about damage, so no profile is opened and no fresh one is
        // started.
        EXPECT_EQ(SqlitePreferenceStore::Open(path, &log, err), nullptr);
        ExpectOneLineNaming(err.str(), log, {path, "Permission denied"});
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(path), bytes);
    // The single entry is the profile: no moved copy, no new file and no journal appeared beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(SqlitePreferenceStoreTest, AProfileWithoutWriteRightsIsPlayedOnAndLeftAsItIs)
{
    // Readable by everyone and writable by no one. The folder mode below adds the search right,
    // without which the file inside could not be reached.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms openFolder = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> takeRights;
    };
    // In the first case the folder accepts new files and only the profile refuses writes; in the
    // second nothing can be created either.
    const Case cases[] = {
        {"a read-only file in the player's own folder", [&](const fs::path& folder) { GiveToNobody(folder); }},
        {"a read-only file in a read-only folder",
            [&](const fs::path& folder) { fs::permissions(folder, openFolder); }},
    };
    // Needed by the second case, which does not call GiveToNobody.
    OpenToOtherUsers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_dir / c.name;
        const std::string path = (folder / "profile.db").string();
        // The profile has to be written before its rights are taken away.
        SeedProfile(path);
        fs::permissions(path, readOnly);
        c.takeRights(folder);
        ExpectPlayedOnAndLeftAsItIs(path, "Permission denied", true);
        // GTEST_SKIP inside the helper returns only from the helper, so the test has to stop
        // itself.
        if (IsSkipped())
            return;
        // Nothing beside it either: SQLite's companion files would carry the read-only mode.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

        // With the rights back, every value is there.
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        // The folder's write right was restored just before, as a store that writes also needs to
        // create its journal beside the file.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        auto store = OpenQuietly(path);
        ASSERT_NE(store, nullptr);
        ExpectSeededValues(*store);
    }
}

TEST_F(SqlitePreferenceStoreTest, AProfileOnAFullDiskIsPlayedOnAndLeftAsItIs)
{
    // The disk is declared before any store here, so stores are destroyed ahead of it.
    SmallDisk disk((m_dir / "disk").string(), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk is not permitted here";
    const std::string path = (m_dir / "disk" / "profile.db").string();
    // Done while there is room; the fill that follows leaves a sound profile with no space to
    // write.
    SeedProfile(path);
    disk.Fill();
    // A full disk refuses every user alike, so no change of user is needed and the helper cannot
    // skip.
    ExpectPlayedOnAndLeftAsItIs(path, "No space left on device", false);

    disk.Free();
    auto store = OpenQuietly(path);
    ASSERT_NE(store, nullptr);
    // The seeded values return, not the 95 or the later date written while the disk was full:
    // those stayed in the closed store's memory.
    ExpectSeededValues(*store);
}

TEST_F(SqlitePreferenceStoreTest, AFailedSaveIsKeptAndSavedWithTheNextWrite)
{
    SmallDisk disk((m_dir / "disk").string(), 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk is not permitted here";
    const std::string path = (m_dir / "disk" / "profile.db").string();
    // Declared outside the block so that they outlive the store that reports to them.
    std::ostringstream err;
    RecordingLog log;
    {
        auto store = SqlitePreferenceStore::Open(path, &log, err);
        ASSERT_NE(store, nullptr);
        // One key to leave alone, one to overwrite and one to delete while the disk is full.
        store->SetInt("saved", 1);
        store->SetInt("changed", 1);
        store->SetInt("deleted", 1);
        EXPECT_FALSE(store->AnySaveFailed());

        disk.Fill();
        // The overwrite, the delete and the new key all fail to reach the file, and all three must
        // be made up for later.
        store->SetInt("changed", 2);
        store->DeleteKey("deleted");
        store->SetString("added", "while full");
        EXPECT_TRUE(store->AnySaveFailed());
        ExpectOneLineNaming(err.str(), log, {path, "full", "tries again"});
        EXPECT_EQ(store->GetInt("changed"), 2);
        EXPECT_FALSE(store->HasKey("deleted"));
        EXPECT_EQ(store->GetString("added"), "while full");

        disk.Free();
        // This write is the one that carries the three held changes along with its own.
        store->SetInt("after", 3);
        EXPECT_THAT(err.str(), testing::MatchesRegex("[^\n]*\n")) << "told once";
        EXPECT_TRUE(store->AnySaveFailed()) << "a failure is not forgotten by catching up";
    }
    auto reopened = OpenQuietly(path);
    ASSERT_NE(reopened, nullptr);
    // Four entries in key order: "changed" holds 2 rather than 1, and "deleted" is gone, so the
    // held delete was carried out as well.
    EXPECT_EQ(Flatten(reopened->All()),
        Flatten({{"added", "while full"}, {"after", 3}, {"changed", 2}, {"saved", 1}}));
}

TEST_F(SqlitePreferenceStoreTest, ABatchReachesTheFileWholeWhenItsOutermostEnds)
{
    const std::string path = PathIn("profile.db");
    auto store = OpenQuietly(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("day", 4);
    store->SetString("results", "1,3");
    // A second connection sees what a kill at this moment would leave on disk.
    auto disk = OpenQuietly(path);
    ASSERT_NE(disk, nullptr);
    // The state that the second connection must keep seeing until the outer batch has ended.
    const auto before = Flatten({{"day", 4}, {"results", "1,3"}});
    {
        // The block sets the batch's lifetime: its end is the moment at which the changes reach
        // the file.
        PreferenceBatch batch(*store);
        store->SetInt("day", 5);
        store->DeleteKey("results");
        {
            PreferenceBatch inner(*store);
            store->SetString("date", "2026,12,24");
        }
        // The inner batch has ended by now while the outer one is still open, so neither its
        // "date" nor the earlier changes may show on disk.
        EXPECT_EQ(Flatten(disk->All()), before) << "an inner batch saves nothing on its own";
        EXPECT_EQ(store->GetInt("day"), 5) << "reads see the batch at once";
        EXPECT_FALSE(store->HasKey("results"));
        EXPECT_EQ(Flatten(store->All()), Flatten({{"date", "2026,12,24"}, {"day", 5}}));
    }
    // All three changes arrive together: the new date, day 5 and the removal of "results".
    EXPECT_EQ(Flatten(disk->All()), Flatten({{"date", "2026,12,24"}, {"day", 5}}));
    EXPECT_FALSE(store->AnySaveFailed());
}

TEST_F(SqlitePreferenceStoreTest, NoProfileAndNothingTouchedWhenNoFileCanBeWrittenThere)
{
    struct Case {
        const char* name;
        bool needsPermissions;
        // Prepares the scene and answers the profile path to open.
        std::function<std::string(const fs::path& folder)> prepare;
    };
    const Case cases[] = {
        {"folder is a file", false,
            [](const fs::path& folder) {
                // Something that is not a folder stands where the profile's parent should be, so
                // that folder cannot be created.
                WriteBytes(folder / "rillway", "a file where the folder should be");
                return (folder / "rillway" / "profile.db").string();
            }},
        {"a folder in the profile's place", false,
            [](const fs::path& folder) {
                fs::create_directory(folder / "profile.db");
                // The file inside shows whether the folder in the profile's place was moved or
                // emptied.
                WriteBytes(folder / "profile.db" / "notes.txt", "not to be moved");
                return (folder / "profile.db").string();
            }},
        {"read-only folder", true,
            [](const fs::path& folder) {
                // Takes the write right from the folder after it was made, so no new profile can
                // be created in it.
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                return (folder / "profile.db").string();
            }},
        {"damaged file in a read-only folder", true,
            [](const fs::path& folder) {
                // Damage would normally mean moving the file aside, but the folder does not allow
                // the rename, so the file has to stay where it is.
                WriteBytes(folder / "profile.db", "damaged and stuck");
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                return (folder / "profile.db").string();
            }},
    };
    OpenToOtherUsers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_dir / c.name;
        fs::create_directory(folder);
        const std::string path = c.prepare(folder);
        // Maps each regular file's path to its bytes, as found before the store is opened.
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                before[entry.path().string()] = ReadBytes(entry.path());

        std::ostringstream err;
        RecordingLog log;
        {
            // Root writes anywhere; an ordinary user is refused.
            std::optional<UnprivilegedUser> nobody;
            // Passes over this case alone, so the cases that need no special user still run where
            // the switch is not possible.
            if (c.needsPermissions && !nobody.emplace().Ready())
                continue;
            EXPECT_EQ(SqlitePreferenceStore::Open(path, &log, err), nullptr);
        }
        // The message must name at least the folder that was to hold the profile.
        ExpectOneLineNaming(err.str(), log, {fs::path(path).parent_path().string()});

        std::map<std::string, std::string> after;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                after[entry.path().string()] = ReadBytes(entry.path());
        // Comparing whole maps finds a changed, moved or missing file as well as a new one.
        EXPECT_EQ(after, before);
    }
}

TEST(ProfilePathTest, FollowsTheXdgDataHomeRule)
{
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    // An absolute data folder wins, and a slash at its end is not doubled. Unset, empty and
    // relative ones are passed over in favour of .local/share under the home folder. With neither
    // given, the path is relative to the working folder.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/rillway/profile.db"},
        {"/data/me/", "/home/me", "/data/me/rillway/profile.db"},
        {nullptr, "/home/me", "/home/me/.local/share/rillway/profile.db"},
        {"", "/home/me", "/home/me/.local/share/rillway/profile.db"},
        {"relative/data", "/home/me", "/home/me/.local/share/rillway/profile.db"},
        {nullptr, nullptr, "rillway/profile.db"},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so unset values are named instead.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(ProfilePathFor(c.xdgDataHome, c.home), c.expected);
    }
}

} // namespace
