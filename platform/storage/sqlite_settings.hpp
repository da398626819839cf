#pragma once
// Stored settings kept in an SQLite database file: the store of a real run. Reads and writes go to
// an in-memory mirror and are visible at once; Save() writes what changed since the last save in
// one transaction (write-ahead log, synchronous=FULL), so a value saved survives the process being
// killed at any moment after Save() returns.
//
// A file that cannot be read as our settings (not a database, damaged, a directory in the way,
// another program's schema) is logged as an error, moved aside next to it under a new name
// ("settings.db.damaged-1", never overwriting anything) and replaced by an empty store: the game
// still starts and nothing is deleted. When no file can be used at all the store runs in memory;
// every Save() then fails with a logged error and tries the file again, keeping the values.
//
// Destroying the store saves the writes not saved yet, as a mobile engine does when the
// application quits.
//
// Main thread only, like every stored settings.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/engine/stored_settings.hpp"

namespace SQLite {
class Database;
}

namespace platform {

class SqliteSettings final : public StoredSettings {
  public:
    // Opens `file` (creating it and its folder when missing) and loads every value. Never fails:
    // a file it cannot use is dealt with as described above. `log` must outlive the store.
    static std::unique_ptr<SqliteSettings> Open(const std::filesystem::path& file, Log& log);

    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    std::optional<SettingValue> Find(std::string_view key) const override;

    const std::filesystem::path& File() const { return file_; }
    // Writes or deletions made since the last successful save.
    bool HasUnsavedChanges() const { return eraseAll_ || !changes_.empty(); }
    // False while the store runs in memory only (the file could not be opened or the last save
    // failed); the next Save() tries the file again.
    bool Connected() const { return db_ != nullptr; }

  protected:
    void Write(std::string_view key, SettingValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    bool Persist() override;

  private:
    SqliteSettings(std::filesystem::path file, Log& log);

    enum class Outcome { Ready, Damaged, Unavailable };
    // Opens the file and checks it is ours; with `load`, fills the mirror from it. On Damaged,
    // `reason` says why and the connection is closed.
    Outcome TryConnect(bool load, std::string& reason);
    // TryConnect, moving a damaged file aside and starting a fresh one in its place.
    bool Connect(bool load);
    bool MoveAside(const std::string& reason);
    // Why the open file is not a usable settings database, if it is not; an empty one gets the
    // schema. Throws SQLite::Exception when the file cannot be read.
    std::optional<std::string> CheckFile();
    void CreateSchema();
    void Load();
    void WriteChanges();
    bool FileMoved() const;

    std::filesystem::path file_;
    Log& log_;
    std::unique_ptr<SQLite::Database> db_;
    std::map<std::string, SettingValue, std::less<>> values_;
    // Changes since the last save: a value written, or nullopt for a deletion.
    std::map<std::string, std::optional<SettingValue>, std::less<>> changes_;
    bool eraseAll_ = false;
    // The file may not hold what was saved before (it was replaced, or a save failed halfway):
    // the next save writes the whole mirror instead of the changes.
    bool rewrite_ = false;
};

}  // namespace platform
