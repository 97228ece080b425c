// The player's profile on disk: preferences in an SQLite database file that survives a crash.
#include "platform/SqlitePreferenceStore.h"

#include "platform/AtomicFileWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Rillway {

namespace fs = std::filesystem;

namespace {

// 'RLWY' in the database header tells our profiles from any other SQLite file.
constexpr int kApplicationId = 0x524C5759;
// Raised when the table changes, so an old profile can be migrated instead of lost.
constexpr int kSchemaVersion = 1;
// A second copy of the game may hold the file for a moment; wait for it rather than fail.
constexpr int kBusyTimeoutMs = 5000;
// Past this many old copies something else is wrong (an unreadable folder, say).
constexpr int kMaxDamagedCopies = 1000;
// The files SQLite keeps beside a database hold part of its contents; they travel with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS preferences ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID;";

// A file is damaged only when SQLite finds it is not a database, or corrupt. Read-only,
// locked, full or failing: the file may well be intact, and it is left as it is.
bool IsDamage(int code)
{
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// A name we cannot even look at counts as taken, so it is never written over.
bool Occupied(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Only a file is ever moved aside: a folder given by mistake (a home folder, say) stays put.
bool IsMovableFile(const std::string& path)
{
    std::error_code ec;
    fs::file_type type = fs::symlink_status(path, ec).type();
    return type == fs::file_type::regular || type == fs::file_type::symlink;
}

// Answers 0 or the errno; EEXIST when `to` is taken, which a plain rename would overwrite.
int MoveWithoutReplacing(const std::string& from, const std::string& to)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Some filesystems cannot refuse to replace; look first instead.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    if (Occupied(to))
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string ErrnoText(int code) { return std::generic_category().message(code); }

// SQLite's message for `code`, with the system's reason when the disk or the file is to blame.
std::string Reason(sqlite3* db, int code)
{
    std::string reason = sqlite3_errmsg(db);
    int systemError = sqlite3_system_errno(db);
    int primary = code & 0xff;
    if (systemError != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL))
        reason += " (" + ErrnoText(systemError) + ")";
    return reason;
}

// Why the file refuses writes to whoever runs the game.
std::string WhyFileRefusesWrites(const std::string& path)
{
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return "it opens for reading only";
    return ErrnoText(errno);
}

// Exactly one line per event, whatever the messages we quote contain.
void Say(std::ostream& err, ILogService* log, std::string line)
{
    std::replace(line.begin(), line.end(), '\n', ' ');
    err << line << '\n';
    if (log)
        log->Log(line);
}

// The name under which SQLite opens `path` for reading only. Without writes to the folder
// SQLite cannot build the shared index a write-ahead journal needs; while no journal holds
// anything the database file has every value, and it is read as it stands.
std::string ReadOnlyUri(const std::string& path)
{
    std::error_code ec;
    fs::path journal = path + "-wal";
    bool journalEmpty = !fs::exists(journal, ec) && !ec;
    if (!journalEmpty) {
        std::uintmax_t size = fs::file_size(journal, ec);
        journalEmpty = !ec && size == 0;
    }
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path, ec).string()) {
        if (std::isalnum(c) || std::strchr("-._~/", c)) {
            uri += static_cast<char>(c);
        } else {
            constexpr const char* kHex = "0123456789abcdef";
            uri += {'%', kHex[c >> 4], kHex[c & 0xf]};
        }
    }
    return uri + (journalEmpty ? "?immutable=1" : "?mode=ro");
}

// SQLite reports only its last attempt, which for a file it may not create is a misleading
// "no such file"; answers why the folder refuses, or nothing when it does not.
std::string WhyFolderRefusesWrites(const fs::path& folder)
{
    std::string name = folder.empty() ? "." : folder.string();
    if (faccessat(AT_FDCWD, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return "";
    return "its folder " + name + " cannot be written (" + ErrnoText(errno) + ")";
}

// Renames the file and its companions to the first free `path.damaged-N`. On failure
// `outcome` finishes the sentence "The profile P is unusable (reason) and ...".
bool MoveAside(const std::string& path, std::string& movedTo, std::string& outcome)
{
    int lastError = 0;
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        bool taken = Occupied(candidate);
        for (const char* suffix : kCompanionSuffixes)
            taken = taken || Occupied(candidate + suffix);
        if (taken)
            continue;
        lastError = MoveWithoutReplacing(path, candidate);
        if (lastError == EEXIST)
            continue; // someone took the name between our look and the move
        if (lastError != 0)
            break;
        movedTo = candidate;
        for (const char* suffix : kCompanionSuffixes) {
            if (!Occupied(path + suffix))
                continue;
            int code = MoveWithoutReplacing(path + suffix, candidate + suffix);
            if (code != 0) {
                // Left behind, it would be replayed into the fresh profile: stop here.
                outcome = "was moved to " + candidate + ", but " + path + suffix
                    + " could not follow it: " + ErrnoText(code);
                return false;
            }
        }
        return true;
    }
    outcome = "could not be moved aside: " + (lastError != 0 ? ErrnoText(lastError) : "no free name next to it");
    return false;
}

// Runs a statement that answers one value and keeps the first column of its first row.
bool QueryFirst(sqlite3* db, const char* sql, std::string& out)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return code == SQLITE_ROW || code == SQLITE_DONE;
}

// Puts a statement back ready for its next use, however the use ended.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// Bound by length, so keys and values may hold any bytes; the caller's string outlives the step.
void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Only integers that fit an int count; anything else reads as missing.
std::optional<int> ColumnInt(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER)
        return std::nullopt;
    sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

struct SqlitePreferenceStore::Failure {
    std::string reason;
    // Only a damaged file is moved aside; any other is left exactly as it is.
    bool damaged = false;
};

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db, ILogService* log, std::ostream& err)
    : m_path(std::move(path)), m_db(db), m_log(log), m_err(err)
{
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_selectAll);
    sqlite3_close_v2(m_db);
}

std::string SqlitePreferenceStore::WhyUnusable(const std::string& path)
{
    struct stat file {};
    if (stat(path.c_str(), &file) == 0)
        return S_ISREG(file.st_mode) ? "" : std::string("it is ") + AtomicFileWriter::KindOf(file.st_mode) + ", not a regular file";
    if (errno != ENOENT && errno != ENOTDIR)
        return ErrnoText(errno);
    // A new profile: its folder is made when missing, and must take the new file.
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder))
            return "its folder " + folder.string() + " cannot be made (" + (ec ? ec.message() : "it is not a folder") + ")";
    }
    return WhyFolderRefusesWrites(folder);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::string& path, ILogService* log, std::ostream& err)
{
    auto say = [&](std::string line) { Say(err, log, std::move(line)); };

    if (const std::string why = WhyUnusable(path); !why.empty()) {
        say("Cannot open the profile " + path + ": " + why);
        return nullptr;
    }
    const fs::path folder = fs::path(path).parent_path();

    Failure failure;
    if (auto store = Connect(path, Access::ReadWrite, log, err, failure))
        return store;
    if (!failure.damaged && IsMovableFile(path)) {
        // The player's progress is in there: play on what it holds, and touch nothing.
        Failure readFailure;
        if (auto store = Connect(path, Access::ReadOnly, log, err, readFailure)) {
            say("The profile " + path + " cannot be written (" + failure.reason
                + "); the game goes on with what it holds, but progress will not be saved");
            store->m_toldCannotSave = true;
            return store;
        }
        if (readFailure.damaged)
            failure = readFailure;
    }
    if (!failure.damaged || !IsMovableFile(path)) {
        std::string reason = Occupied(path) ? "" : WhyFolderRefusesWrites(folder);
        say("Cannot open the profile " + path + ": " + (reason.empty() ? failure.reason : reason));
        return nullptr;
    }

    std::string movedTo;
    std::string outcome;
    if (!MoveAside(path, movedTo, outcome)) {
        say("The profile " + path + " is unusable (" + failure.reason + ") and " + outcome);
        return nullptr;
    }

    Failure freshFailure;
    auto store = Connect(path, Access::ReadWrite, log, err, freshFailure);
    if (!store) {
        say("The profile " + path + " was unusable (" + failure.reason + ") and was moved to " + movedTo
            + ", but a fresh profile could not be started: " + freshFailure.reason);
        return nullptr;
    }
    say("The profile " + path + " was unusable (" + failure.reason + "); moved it to " + movedTo
        + " and started a fresh profile");
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Connect(
    const std::string& path, Access access, ILogService* log, std::ostream& err, Failure& failure)
{
    const bool writing = access == Access::ReadWrite;
    sqlite3* db = nullptr;
    int openCode = writing
        ? sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        : sqlite3_open_v2(ReadOnlyUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Owning the handle at once means every early return below closes it.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db, log, err));

    auto fail = [&](int code, std::string reason) {
        failure = {std::move(reason), IsDamage(code)};
        return nullptr;
    };
    auto failWithDb = [&]() {
        int code = sqlite3_errcode(db);
        return fail(code, Reason(db, code));
    };

    if (openCode != SQLITE_OK)
        return failWithDb();
    // Until the file is known to be ours, closing it must not fold its journal into it:
    // a damaged file is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite quietly falls back to reading when it may not write. Ask before reading: a
    // read would create the journal's companion files, with the file's read-only mode.
    if (writing && sqlite3_db_readonly(db, "main") == 1)
        return fail(SQLITE_READONLY, WhyFileRefusesWrites(path));

    std::string verdict;
    if (!QueryFirst(db, "PRAGMA quick_check", verdict))
        return failWithDb();
    if (verdict != "ok") {
        const std::string banner = "*** in database main ***\n";
        if (verdict.starts_with(banner))
            verdict.erase(0, banner.size());
        return fail(SQLITE_CORRUPT, "it failed its integrity check: " + verdict);
    }

    std::string applicationId;
    std::string schemaVersion;
    std::string objectCount;
    if (!QueryFirst(db, "PRAGMA application_id", applicationId) || !QueryFirst(db, "PRAGMA user_version", schemaVersion)
        || !QueryFirst(db, "SELECT count(*) FROM sqlite_master", objectCount))
        return failWithDb();
    bool fresh = objectCount == "0" && applicationId == "0";
    if (!fresh && applicationId != std::to_string(kApplicationId))
        return fail(SQLITE_NOTADB, "it is not a Rillway profile");
    if (!fresh && schemaVersion != std::to_string(kSchemaVersion))
        return fail(SQLITE_NOTADB, "it is in an unknown profile format, version " + schemaVersion);

    if (writing) {
        // WAL with a full sync on every commit: a write that has returned outlives a crash
        // or a kill of the process, and readers never block the writer.
        std::string journalMode;
        if (!QueryFirst(db, "PRAGMA journal_mode = WAL", journalMode))
            return failWithDb();
        if (journalMode != "wal" && log)
            log->Log("Profile " + path + " keeps journal mode " + journalMode + "; writes are still synced at once");
        if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return failWithDb();

        if (fresh) {
            std::string create = std::string(kCreateSchema) + "PRAGMA application_id = "
                + std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion)
                + ";COMMIT;";
            if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return failWithDb();
        }
    } else if (fresh) {
        return fail(SQLITE_CANTOPEN, "it holds no profile yet");
    }

    // Preparing the statements also proves the table has the columns and the unique key we rely on.
    if (!store->Prepare(failure))
        return nullptr;
    // Ours: from now on a clean close folds the journal back in and leaves one file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

bool SqlitePreferenceStore::Prepare(Failure& failure)
{
    struct Wanted {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&m_select, "SELECT value FROM preferences WHERE key = ?1"},
        {&m_upsert,
         "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&m_delete, "DELETE FROM preferences WHERE key = ?1"},
        {&m_selectAll, "SELECT key, value FROM preferences ORDER BY key"},
    };
    for (const Wanted& w : wanted) {
        if (sqlite3_prepare_v3(m_db, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr) != SQLITE_OK) {
            int code = sqlite3_errcode(m_db);
            // A file of ours whose table does not fit (SQLITE_ERROR) is as damaged as a corrupt one.
            failure = {"its table is not ours: " + Reason(m_db, code), code == SQLITE_ERROR || IsDamage(code)};
            return false;
        }
    }
    return true;
}

int SqlitePreferenceStore::Step(sqlite3_stmt* statement, const char* what, const std::string& key) const
{
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE && m_log)
        m_log->Log("Profile " + m_path + ": could not " + what + " \"" + key + "\": " + sqlite3_errmsg(m_db));
    return code;
}

const SqlitePreferenceStore::PendingWrite* SqlitePreferenceStore::Pending(const std::string& key) const
{
    auto it = m_pending.find(key);
    return it == m_pending.end() ? nullptr : &it->second;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const
{
    if (const PendingWrite* pending = Pending(key))
        return pending->has_value();
    StatementUse use(m_select);
    BindText(m_select, 1, key);
    return Step(m_select, "read", key) == SQLITE_ROW;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const
{
    if (const PendingWrite* pending = Pending(key))
        return *pending && std::holds_alternative<int>(**pending) ? std::get<int>(**pending) : defaultValue;
    StatementUse use(m_select);
    BindText(m_select, 1, key);
    if (Step(m_select, "read", key) != SQLITE_ROW)
        return defaultValue;
    return ColumnInt(m_select, 0).value_or(defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    if (const PendingWrite* pending = Pending(key))
        return *pending && std::holds_alternative<std::string>(**pending) ? std::get<std::string>(**pending)
                                                                           : defaultValue;
    StatementUse use(m_select);
    BindText(m_select, 1, key);
    if (Step(m_select, "read", key) != SQLITE_ROW || sqlite3_column_type(m_select, 0) != SQLITE_TEXT)
        return defaultValue;
    return ColumnText(m_select, 0);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Write(key, value); }

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void SqlitePreferenceStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void SqlitePreferenceStore::BeginBatch() { ++m_batchDepth; }

void SqlitePreferenceStore::EndBatch()
{
    if (m_batchDepth > 0)
        --m_batchDepth;
    Save();
}

void SqlitePreferenceStore::Write(const std::string& key, PendingWrite value)
{
    m_pending[key] = std::move(value);
    m_revision.Bump();
    Save();
}

void SqlitePreferenceStore::Save()
{
    if (m_batchDepth > 0 || m_pending.empty())
        return;
    // Whatever failed before goes in with this write: the file never holds a part of a batch.
    int code = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = m_pending.begin(); code == SQLITE_OK && it != m_pending.end(); ++it)
        code = SaveOne(it->first, it->second);
    if (code == SQLITE_OK)
        code = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        m_pending.clear();
        return;
    }
    std::string why = Reason(m_db, code);
    if (sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_anySaveFailed = true;
    if (m_toldCannotSave)
        return;
    m_toldCannotSave = true;
    Say(m_err, m_log, "Progress could not be saved to the profile " + m_path + " (" + why
        + "); the game keeps it and tries again with the next change");
}

int SqlitePreferenceStore::SaveOne(const std::string& key, const PendingWrite& value)
{
    sqlite3_stmt* statement = value ? m_upsert : m_delete;
    StatementUse use(statement);
    BindText(statement, 1, key);
    if (value && std::holds_alternative<int>(*value))
        sqlite3_bind_int(statement, 2, std::get<int>(*value));
    else if (value)
        BindText(statement, 2, std::get<std::string>(*value));
    int code = sqlite3_step(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::vector<PreferenceEntry> SqlitePreferenceStore::All() const
{
    std::map<std::string, PreferenceValue> values;
    {
        StatementUse use(m_selectAll);
        while (Step(m_selectAll, "list", "every key") == SQLITE_ROW) {
            std::string key = ColumnText(m_selectAll, 0);
            if (std::optional<int> number = ColumnInt(m_selectAll, 1))
                values.emplace(std::move(key), *number);
            else if (sqlite3_column_type(m_selectAll, 1) == SQLITE_TEXT)
                values.emplace(std::move(key), ColumnText(m_selectAll, 1));
        }
    }
    for (const auto& [key, pending] : m_pending) {
        if (pending)
            values[key] = *pending;
        else
            values.erase(key);
    }
    std::vector<PreferenceEntry> entries;
    for (auto& [key, value] : values)
        entries.push_back({key, std::move(value)});
    return entries;
}

} // namespace Rillway
