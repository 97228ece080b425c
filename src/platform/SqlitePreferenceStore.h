// The player's profile on disk: preferences in an SQLite database file that survives a crash.
#pragma once

#include "platform/ILogService.h"
#include "platform/IPreferenceStore.h"
#include "platform/StoreRevision.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Rillway {

class SqlitePreferenceStore : public IPreferenceStore {
public:
    // Opens the profile at `path`, creating it and its folder when missing. A file that is
    // not a database, or a corrupt one, is moved aside (never deleted) and a fresh profile
    // started in its place. A profile that cannot take writes (a read-only file or folder,
    // a full or failing disk) is left exactly as it is and played on with what it holds.
    // Either way one line on `err` and in `log` says what happened. Answers nullptr, after
    // saying why, when no profile can be had at `path`. A save that fails later is told
    // there too, so `err` and `log` (which may be null) must outlive the store.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, ILogService* log, std::ostream& err);
    // Why no profile can be kept at `path` whatever it holds, or empty: it names a folder
    // or another file that is no regular one, or it is new and its folder cannot be made
    // (a missing one is made) or takes no new file. Open refuses such a path first.
    static std::string WhyUnusable(const std::string& path);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& Path() const { return m_path; }

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    // A write that cannot be saved (disk full, no rights, file gone) is kept in memory and
    // saved with the next write; the first such failure is told once, the game goes on.
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void BeginBatch() override;
    void EndBatch() override;
    std::vector<PreferenceEntry> All() const override;
    // Counts this store's own writes: one made to the file by another program leaves it as it is.
    std::uint64_t Revision() const override { return m_revision.value(); }

    // Whether any save since opening failed, even when a later one caught up with it.
    bool AnySaveFailed() const { return m_anySaveFailed; }

private:
    enum class Access { ReadWrite, ReadOnly };
    struct Failure;
    // A write not saved yet; no value is a deleted key.
    using PendingWrite = std::optional<PreferenceValue>;

    SqlitePreferenceStore(std::string path, sqlite3* db, ILogService* log, std::ostream& err);

    static std::unique_ptr<SqlitePreferenceStore> Connect(
        const std::string& path, Access access, ILogService* log, std::ostream& err, Failure& failure);
    bool Prepare(Failure& failure);
    // Steps a bound statement once; a result other than a row or done goes to the log.
    int Step(sqlite3_stmt* statement, const char* what, const std::string& key) const;
    // The write to `key` that is not saved yet, or null when the file has the latest.
    const PendingWrite* Pending(const std::string& key) const;
    void Write(const std::string& key, PendingWrite value);
    // Saves every pending write in one transaction, unless a batch is open.
    void Save();
    int SaveOne(const std::string& key, const PendingWrite& value);

    std::string m_path;
    sqlite3* m_db = nullptr;
    ILogService* m_log = nullptr;
    std::ostream& m_err;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    StoreRevision m_revision;
    sqlite3_stmt* m_selectAll = nullptr;
    std::map<std::string, PendingWrite> m_pending;
    int m_batchDepth = 0;
    bool m_toldCannotSave = false;
    bool m_anySaveFailed = false;
};

} // namespace Rillway
