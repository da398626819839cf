#pragma once
// Stored settings kept in an SQLite database file: the store of a real run. Reads and writes go to
// an in-memory mirror and are visible at once; Save() writes what changed since the last save in
// one transaction on the main thread (write-ahead log, synchronous=NORMAL).
//
// The promise: after the process is killed at any moment, the store opens whole, with the values
// of the last Save() that returned or of the saves before it, never a mix. A save does not wait for
// the disk, so a power cut or an operating-system crash may also lose the newest saves, though
// never the file. A fresh file is made straight in the write-ahead log.
//
// A damaged file (SQLite finds it is not a database or is corrupt, the quick check fails, a
// directory is in the way, another program's schema) is logged as an error, moved aside next to
// it under a new name ("settings.db.damaged-1", never overwriting anything; at most once per
// store) and replaced by an empty store: the game still starts and nothing is deleted.
// A file that is sound but cannot be written (full disk, read-only media or folder, permissions,
// an I/O error, a WAL file that cannot be made) is left untouched: its values are read through a
// read-only connection where possible, one warning says that saves will not persist, and each
// Save() then tries the file again quietly. Saves that fail on a file that opened are logged as
// errors and retried by the next Save(), keeping the values. A store that could read nothing
// of an existing file never writes over it what it lacks: the first save that reaches the file
// lays the writes made since over what the file holds.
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
    // The file is sound as far as is known but cannot be written: reads what it can and warns.
    void ReportUnwritable(bool load, std::string reason);
    // Loads the file through a read-only connection; the number of values, or nullopt (with
    // `reason` extended) when it cannot be read either.
    std::optional<std::size_t> LoadReadOnly(std::string& reason);
    // Loads the file beneath the values and deletions held in memory.
    void MergeFromFile();
    // Why the open file is not a usable settings database, if it is not; an empty one gets the
    // schema. Throws SQLite::Exception when the file cannot be read.
    std::optional<std::string> CheckFile();
    void CreateSchema();
    // Write-ahead log, synchronous=NORMAL: the durability the header promises.
    void UseWriteAheadLog();
    void Load(SQLite::Database& db);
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
    // The values came from the file (or the store started empty by choice).
    bool loaded_ = false;
    // The file could not be written when last tried, and the warning was given.
    bool unwritable_ = false;
    bool movedAside_ = false;
};

}  // namespace platform
