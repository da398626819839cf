#include "platform/storage/sqlite_settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include <fcntl.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fmt/format.h>
#include <sqlite3.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours in the database header ("CkPt"), so that another program's database
// at this path is recognised as such rather than written into.
constexpr int kApplicationId = 0x436b5074;
// Stored as user_version. CheckFile rejects another number, so raising this without a migration
// would send existing settings files aside and start empty.
constexpr int kSchemaVersion = 1;
// How long SQLite waits for another connection's lock before it reports busy.
constexpr int kBusyTimeoutMs = 1000;
// The files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// The variant's index goes into the type column, and Load compares that column with SettingType,
// so the two orders must agree. Reordering either would change the meaning of rows already saved.
int TypeCode(const SettingValue& value) {
    return static_cast<int>(value.index());
}

void BindValue(SQLite::Statement& statement, int index, const SettingValue& value) {
    struct Binder {
        SQLite::Statement& s;
        int i;
        void operator()(std::int32_t v) const { s.bind(i, v); }
        // A double holds a finite float exactly, so the cast back in Load restores the same value.
        void operator()(float v) const { s.bind(i, static_cast<double>(v)); }
        void operator()(const std::string& v) const { s.bind(i, v); }
    };
    std::visit(Binder{statement, index}, value);
}

bool PathExists(const fs::path& path) {
    std::error_code ec;
    // Looks at a link itself, not its target, so a dangling symlink also counts as a taken name.
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing an existing file; false with errno set when it could not.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    // The kernel tests and renames in one step, so a file that appears at the last moment is not
    // replaced.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two mean that the flag or the call is unsupported. Other errors, EEXIST among them,
    // are real answers and stay in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the name was checked free just before.
    if (PathExists(to)) {
        // Same errno as the flag would give, because MoveAside tests for EEXIST to go on to the
        // next name.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// An empty file is an empty database; anything else starts with SQLite's header.
bool LooksLikeDatabase(const fs::path& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return true;  // unreadable: let SQLite say why
    char header[sizeof kMagic] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    // The header is 16 bytes with its zero, so a file of 1 to 15 bytes is refused as neither empty
    // nor a database.
    return got == 0 || (got == sizeof header && std::memcmp(header, kMagic, sizeof kMagic) == 0);
}

// "file:/path?query", with the path's reserved characters escaped.
std::string FileUri(const fs::path& path, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e)
            uri += fmt::format("%{:02X}", c);
        else
            uri += static_cast<char>(c);
    }
    return uri + "?" + std::string(query);
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::Open(const fs::path& file, Log& log) {
    std::unique_ptr<SqliteSettings> settings(new SqliteSettings(file, log));
    std::error_code ec;
    // The error is not examined here: without the folder the open in Connect fails and is logged
    // there.
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), ec);
    if (!settings->Connect(/*load=*/true)) {
        // Once the file opens, write all we hold (over what it holds, when nothing of it could
        // be read now).
        settings->rewrite_ = true;
    }
    return settings;
}

SqliteSettings::SqliteSettings(fs::path file, Log& log) : file_(std::move(file)), log_(log) {}

SqliteSettings::~SqliteSettings() {
    // If this last save fails, the unsaved values are gone with the object.
    if (HasUnsavedChanges())
        Persist();
}

std::optional<SettingValue> SqliteSettings::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void SqliteSettings::Write(std::string_view key, SettingValue value) {
    // Copies the value; the next line moves it away, so the order matters.
    values_.insert_or_assign(std::string(key), value);
    changes_.insert_or_assign(std::string(key), std::move(value));
}

void SqliteSettings::Erase(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end())
        values_.erase(it);
    // Recorded even when the mirror lacks the key, since the file may still hold a row that Load
    // skipped.
    changes_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteSettings::EraseAll() {
    values_.clear();
    // Earlier changes no longer matter. Later ones collect anew and are applied after the table is
    // emptied, so EraseAll followed by a write of "a" saves just "a".
    changes_.clear();
    eraseAll_ = true;
}

SqliteSettings::Outcome SqliteSettings::TryConnect(bool load, std::string& reason) {
    std::error_code ec;
    const auto status = fs::status(file_, ec);
    const bool existed = fs::exists(status);
    if (existed && fs::is_directory(status)) {
        reason = "a directory is in the way";
        return Outcome::Damaged;
    }
    if (existed && !fs::is_regular_file(status)) {
        reason = "it is not a regular file";
        return Outcome::Damaged;
    }
    if (existed && !LooksLikeDatabase(file_)) {
        // Decided before SQLite sees it: SQLite would clean up a journal left beside a file it
        // cannot read, and that journal is part of what is moved aside.
        reason = "it is not a database file";
        return Outcome::Damaged;
    }
    try {
        db_ = std::make_unique<SQLite::Database>(
            file_, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);

        if (auto problem = CheckFile()) {
            reason = *problem;
            db_.reset();
            return Outcome::Damaged;
        }
        if (load)
            Load(*db_);

        if (sqlite3_db_readonly(db_->getHandle(), "main") == 1) {
            reason = "the file is read-only";
            db_.reset();
            return Outcome::Unavailable;
        }
        UseWriteAheadLog();
        return Outcome::Ready;
    } catch (const SQLite::Exception& e) {
        db_.reset();
        if (load)
            values_.clear();
        reason = e.what();
        // Only SQLite's own verdict on the contents is damage. A full disk, read-only media,
        // permissions, an I/O error or a WAL file that cannot be opened say nothing about what
        // the file holds, and moving it aside would throw a good save away.
        const int code = e.getErrorCode() & 0xff;
        return existed && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) ? Outcome::Damaged
                                                                            : Outcome::Unavailable;
    } catch (const std::exception& e) {
        db_.reset();
        if (load)
            values_.clear();
        reason = e.what();
        return Outcome::Unavailable;
    }
}

std::optional<std::size_t> SqliteSettings::LoadReadOnly(std::string& reason) {
    // A plain read-only open still needs the WAL beside the file; an immutable one reads the
    // database file alone, for when the WAL cannot be opened (a directory in its way, a folder
    // where nothing may be created).
    const std::string uris[] = {FileUri(file_, "mode=ro"), FileUri(file_, "immutable=1")};
    for (const auto& uri : uris) {
        try {
            SQLite::Database db(uri, SQLite::OPEN_READONLY | SQLite::OPEN_URI, kBusyTimeoutMs);
            SQLite::Statement check(db, "PRAGMA quick_check");
            if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
                reason += "; the database is damaged as well";
                return std::nullopt;
            }
            Load(db);
            return values_.size();
        } catch (const std::exception& e) {
            values_.clear();
            if (uri == uris[1])
                reason += std::string("; reading it failed too (") + e.what() + ")";
        }
    }
    return std::nullopt;
}

bool SqliteSettings::Connect(bool load) {
    std::string reason;
    Outcome outcome = TryConnect(load, reason);
    // A file this store already moved aside once and replaced is not moved again: the fault is
    // then in the place, not in the file.
    if (outcome == Outcome::Damaged && movedAside_)
        outcome = Outcome::Unavailable;
    switch (outcome) {
        case Outcome::Ready:
            if (load)
                loaded_ = true;
            return true;
        case Outcome::Unavailable:
            if (!unwritable_)
                ReportUnwritable(load, reason);
            return false;
        case Outcome::Damaged:
            break;
    }
    if (!MoveAside(reason))
        return false;
    movedAside_ = true;
    loaded_ = true;  // an empty store, by choice
    rewrite_ = true;
    reason.clear();
    if (TryConnect(/*load=*/false, reason) == Outcome::Ready)
        return true;
    log_.Error(fmt::format("settings: cannot create '{}' ({}); settings are kept in memory",
                           file_.string(), reason));
    return false;
}

void SqliteSettings::ReportUnwritable(bool load, std::string reason) {
    unwritable_ = true;
    if (!load) {
        log_.Error(fmt::format("settings: cannot use '{}' ({}); settings are kept in memory",
                               file_.string(), reason));
        return;
    }
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        log_.Warning(fmt::format("settings: cannot create '{}' ({}); saves will not persist",
                                 file_.string(), reason));
        loaded_ = true;  // there was nothing to read
        return;
    }
    if (const auto count = LoadReadOnly(reason)) {
        loaded_ = true;
        log_.Warning(fmt::format(
            "settings: cannot write '{}' ({}); playing on with the {} values read from it, "
            "saves will not persist and the file is left untouched",
            file_.string(), reason, *count));
    } else {
        log_.Warning(fmt::format(
            "settings: cannot use '{}' ({}); playing on with empty settings, saves will not "
            "persist and the file is left untouched",
            file_.string(), reason));
    }
}

bool SqliteSettings::MoveAside(const std::string& reason) {
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = file_.string() + ".damaged-" + std::to_string(n);
        // A number is free only if its companion names are too: a lone "settings.db.damaged-1-wal"
        // makes the search go on to 2.
        bool taken = PathExists(aside);
        for (const char* suffix : kCompanions)
            taken = taken || PathExists(aside.string() + suffix);
        if (taken)
            continue;
        if (!RenameNoReplace(file_, aside)) {
            // The name was taken between the check and the rename, so the next number is tried.
            if (errno == EEXIST)
                continue;
            log_.Error(fmt::format(
                "settings: '{}' is unusable ({}) and could not be moved aside to '{}' ({}); "
                "settings are kept in memory",
                file_.string(), reason, aside.string(), std::strerror(errno)));
            return false;
        }
        for (const char* suffix : kCompanions) {
            // Companions keep their suffix after the new name, as "settings.db-wal" becomes
            // "settings.db.damaged-1-wal", so SQLite still finds them beside the moved database.
            const fs::path from = file_.string() + suffix;
            if (!PathExists(from))
                continue;
            // A journal left beside a fresh database would be replayed into it.
            if (!RenameNoReplace(from, aside.string() + suffix)) {
                log_.Error(fmt::format(
                    "settings: '{}' was moved aside to '{}' but '{}' could not follow it ({}); "
                    "settings are kept in memory",
                    file_.string(), aside.string(), from.string(), std::strerror(errno)));
                return false;
            }
        }
        log_.Error(fmt::format(
            "settings: '{}' is unusable ({}); moved aside to '{}', starting with empty settings",
            file_.string(), reason, aside.string()));
        return true;
    }
    log_.Error(
        fmt::format("settings: '{}' is unusable ({}) and no free name was found to move it "
                    "aside; settings are kept in memory",
                    file_.string(), reason));
    return false;
}

std::optional<std::string> SqliteSettings::CheckFile() {
    // Reads every page, so that a truncated or scribbled-over file shows itself now rather than
    // halfway through the game.
    {
        SQLite::Statement check(*db_, "PRAGMA quick_check");
        // quick_check answers with the single row "ok" when it finds nothing wrong; otherwise its
        // rows describe problems.
        if (!check.executeStep() || check.getColumn(0).getString() != "ok")
            return "the database is damaged";
    }
    const int tables = db_->execAndGet("SELECT count(*) FROM sqlite_schema").getInt();
    const int applicationId = db_->execAndGet("PRAGMA application_id").getInt();
    // A new or zero-byte file has neither schema entries nor an id and gets the schema. An empty
    // database bearing an id goes on to the test below.
    if (tables == 0 && applicationId == 0) {
        CreateSchema();
        return std::nullopt;
    }
    const int version = db_->execAndGet("PRAGMA user_version").getInt();
    std::vector<std::string> columns;
    // Without a settings table this yields no rows, so columns stays empty and the comparison
    // fails.
    SQLite::Statement info(*db_, "SELECT name FROM pragma_table_info('settings')");
    while (info.executeStep())
        columns.push_back(info.getColumn(0).getString());
    const bool ours = applicationId == kApplicationId && version == kSchemaVersion &&
                      columns == std::vector<std::string>{"key", "type", "value"};
    if (!ours)
        return "it is not a settings database of this game";
    return std::nullopt;
}

void SqliteSettings::UseWriteAheadLog() {
    db_->exec("PRAGMA journal_mode=WAL");
    // Under WAL, NORMAL commits each save atomically and in order without waiting for the disk:
    // a process killed at any moment reopens with its last saves or the ones before. Only a power
    // cut or an OS crash can lose the newest saves, and even it cannot damage the file. FULL made
    // every save wait for the disk (milliseconds, on the main thread).
    db_->exec("PRAGMA synchronous=NORMAL");
}

void SqliteSettings::CreateSchema() {
    // A fresh file holds nothing to lose: its schema and the switch to the log need not wait for
    // the disk (a kill cannot undo what the system has been handed; a power cut at worst leaves
    // a file that is moved aside as damaged at the next start, and made again).
    db_->exec("PRAGMA synchronous=OFF");
    db_->exec("PRAGMA journal_mode=WAL");
    SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
    db_->exec(
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
        "value NOT NULL)");
    db_->exec(fmt::format("PRAGMA application_id = {}", kApplicationId));
    db_->exec(fmt::format("PRAGMA user_version = {}", kSchemaVersion));
    transaction.commit();
    UseWriteAheadLog();
}

void SqliteSettings::Load(SQLite::Database& db) {
    values_.clear();
    SQLite::Statement query(db, "SELECT key, type, value FROM settings");
    while (query.executeStep()) {
        std::string key = query.getColumn(0).getString();
        const int type = query.getColumn(1).getInt();
        const SQLite::Column value = query.getColumn(2);
        std::optional<SettingValue> loaded;
        if (type == static_cast<int>(SettingType::Int) && value.isInteger()) {
            const std::int64_t v = value.getInt64();
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                loaded = static_cast<std::int32_t>(v);
        } else if (type == static_cast<int>(SettingType::Float) && value.isFloat()) {
            loaded = static_cast<float>(value.getDouble());
        } else if (type == static_cast<int>(SettingType::Text) && value.isText()) {
            loaded = value.getString();
        }
        if (!loaded) {
            // One bad row does not cost the others; it stays in the file until overwritten.
            log_.Error(
                fmt::format("settings: ignoring key '{}' in '{}': its stored value does "
                            "not match its type",
                            key, file_.string()));
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(*loaded));
    }
}

void SqliteSettings::MergeFromFile() {
    auto held = std::move(values_);
    Load(*db_);
    if (eraseAll_)
        values_.clear();
    for (const auto& [key, change] : changes_) {
        if (!change)
            values_.erase(key);
    }
    for (auto& [key, value] : held)
        values_.insert_or_assign(key, std::move(value));
}

void SqliteSettings::WriteChanges() {
    // Unless commit is reached, the transaction rolls back when it is destroyed, so an exception
    // midway leaves the saved rows as they were.
    SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
    // Runs before the inserts and inside the same transaction, so the old rows vanish only
    // together with the arrival of the new ones.
    if (rewrite_ || eraseAll_)
        db_->exec("DELETE FROM settings");
    SQLite::Statement upsert(*db_,
                             "INSERT INTO settings (key, type, value) VALUES (?, ?, ?) "
                             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                             "value = excluded.value");
    SQLite::Statement remove(*db_, "DELETE FROM settings WHERE key = ?");
    auto put = [&upsert](const std::string& key, const SettingValue& value) {
        upsert.bind(1, key);
        upsert.bind(2, TypeCode(value));
        BindValue(upsert, 3, value);
        upsert.exec();
        // A stepped statement must be reset before it can be bound again for the next key.
        upsert.reset();
    };
    // The mirror already reflects the pending writes and deletions, so changes_ is not needed
    // here.
    if (rewrite_) {
        for (const auto& [key, value] : values_)
            put(key, value);
    } else {
        for (const auto& [key, change] : changes_) {
            if (change) {
                put(key, *change);
            } else {
                remove.bind(1, key);
                remove.exec();
                remove.reset();
            }
        }
    }
    transaction.commit();
}

// Needs an open db_. If SQLite cannot answer, the file counts as not moved.
bool SqliteSettings::FileMoved() const {
    int moved = 0;
    return sqlite3_file_control(db_->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) ==
               SQLITE_OK &&
           moved != 0;
}

bool SqliteSettings::Persist() {
    if (db_ && FileMoved()) {
        // Writing on would succeed into a file nobody can open again.
        log_.Warning(
            fmt::format("settings: '{}' was moved or deleted while open; saving "
                        "everything to a new file there",
                        file_.string()));
        db_.reset();
        rewrite_ = true;
    }
    if (!db_ && !Connect(/*load=*/false)) {
        // Said once already, when the file turned out unusable.
        if (unwritable_)
            return false;
        log_.Error(
            fmt::format("settings: not saved to '{}'; the values stay in memory and the "
                        "next save tries again",
                        file_.string()));
        return false;
    }
    if (unwritable_) {
        unwritable_ = false;
        log_.Info(fmt::format("settings: '{}' can be written again; saving", file_.string()));
    }
    if (!loaded_) {
        // Nothing could be read when the store opened: what the file holds stays, beneath the
        // writes made since.
        try {
            MergeFromFile();
        } catch (const std::exception& e) {
            db_.reset();
            log_.Error(fmt::format("settings: reading '{}' failed ({}); not saved", file_.string(),
                                   e.what()));
            return false;
        }
        loaded_ = true;
    }
    if (!rewrite_ && !HasUnsavedChanges())
        return true;
    try {
        WriteChanges();
    } catch (const std::exception& e) {
        log_.Error(
            fmt::format("settings: saving to '{}' failed ({}); the values stay in memory "
                        "and the next save tries again",
                        file_.string(), e.what()));
        // The connection may be stuck (file moved, disk gone): the next save reopens the file
        // and writes everything, whatever state this attempt left it in.
        db_.reset();
        rewrite_ = true;
        return false;
    }
    changes_.clear();
    eraseAll_ = false;
    rewrite_ = false;
    return true;
}

}  // namespace platform
