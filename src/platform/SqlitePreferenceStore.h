// The player's profile on disk: preferences in an SQLite database file that survives a crash.
#pragma once

#include "platform/ILogService.h"
#include "platform/IPreferenceStore.h"

#include <iosfwd>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Rillway {

class SqlitePreferenceStore : public IPreferenceStore {
public:
    // Opens the profile at `path`, creating it and its folder when missing. A damaged
    // or foreign file is moved aside (never deleted) and a fresh profile started in its
    // place; either way one line on `err` and in `log` says what happened. Answers
    // nullptr, after saying why, when no usable profile can be had at `path`.
    // `log` may be null.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, ILogService* log, std::ostream& err);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::string& Path() const { return m_path; }

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    // A write that fails (disk full, file gone) is reported to the log; the game goes on.
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    std::vector<PreferenceEntry> All() const override;

private:
    struct Failure;

    SqlitePreferenceStore(std::string path, sqlite3* db, ILogService* log);

    static std::unique_ptr<SqlitePreferenceStore> Connect(const std::string& path, ILogService* log, Failure& failure);
    bool Prepare(Failure& failure);
    // Steps a bound statement once; a result other than a row or done goes to the log.
    int Step(sqlite3_stmt* statement, const char* what, const std::string& key) const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    ILogService* m_log = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_selectAll = nullptr;
};

} // namespace Rillway
