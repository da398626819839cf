/*
 * Checks a key-value settings store that works in memory and writes to an SQLite file on Save() or
 * when it closes. Most tests write through one store, close it and open another on the same path,
 * so that what they read comes from the file. The rest disturb the file, its folder, its locks or
 * the disk beneath it. The line they draw is that unusable content is moved aside with an error,
 * while a file that merely cannot be read or written now stays in place and the store plays on
 * from memory.
 */
#include "platform/storage/sqlite_settings.hpp"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include "tests/support/faulty_vfs.hpp"

namespace {

namespace fs = std::filesystem;
using platform::SettingType;
using platform::SettingValue;
using platform::SqliteSettings;

// A missing file reads as an empty string, so comparing it with expected content fails instead of
// throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is flushed and closed when it goes out of scope, so the bytes are in the file before
// a store opens it.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives each test a temporary folder of its own and a log whose messages can be counted, since
// several tests tell outcomes apart by the number and level of messages.
class SqliteSettingsTest : public ::testing::Test {
  protected:
    SqliteSettingsTest() {
        std::string pattern = (fs::temp_directory_path() / "sqlite_settings_XXXXXX").string();
        // mkdtemp creates the folder and replaces the X characters in place, which is why it needs
        // a writable string.
        dir = mkdtemp(pattern.data());
        file = dir / "settings.db";
        log.AddSink(capture);
    }
    ~SqliteSettingsTest() override {
        std::error_code ec;
        // The overload with an error code keeps a failed cleanup from throwing out of a
        // destructor.
        fs::remove_all(dir, ec);
    }

    std::unique_ptr<SqliteSettings> Open() { return SqliteSettings::Open(file, log); }

    std::vector<std::string> Errors() const { return capture->Texts(platform::LogLevel::Error); }
    std::vector<std::string> Warnings() const {
        return capture->Texts(platform::LogLevel::Warning);
    }
    // A game saved on day 3 with 500 coins, closed cleanly.
    void SaveAGame() {
        auto settings = Open();
        settings->SetInt("CurrentLevel", 3);
        settings->SetInt("Coins", 500);
        ASSERT_TRUE(settings->Save());
        // The store is closed before the log is cleared, so messages from this preparation do not
        // enter the counts a test makes later.
        settings.reset();
        capture->Clear();
    }
    bool AnythingMovedAside() const {
        // Looks for the word anywhere in the name, so a journal that was moved aside counts as
        // well as the main file.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find("damaged") != std::string::npos)
                return true;
        return false;
    }

    fs::path dir;
    fs::path file;
    platform::Log log;
    std::shared_ptr<platform::CapturingLogSink> capture =
        std::make_shared<platform::CapturingLogSink>();
};

TEST_F(SqliteSettingsTest, EveryTypeRoundTripsThroughTheFile) {
    // The explicit lengths, 3 and 12, keep the text behind the embedded nul. Built from the bare
    // literals, the strings would end at "a" and "key".
    const std::vector<std::pair<std::string, SettingValue>> cases = {
        {"int zero", std::int32_t{0}},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"float tenth", 0.1f},
        {"float negative zero", -0.0f},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"float huge", std::numeric_limits<float>::max()},
        {"text empty", std::string()},
        {"text utf8", std::string("Grenzübergang \xe2\x80\x94 ok")},
        {"text with nul", std::string("a\0b", 3)},
        {"text decimal", std::string("0.004")},
        {std::string("key\0with nul", 12), std::int32_t{7}},
        {"", std::string("empty key")},
    };
    {
        auto settings = Open();
        for (const auto& [key, value] : cases)
            settings->Set(key, value);
        ASSERT_TRUE(settings->Save());
    }
    auto settings = Open();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        auto found = settings->Find(key);
        ASSERT_TRUE(found.has_value());
        // Compares which type is held before the value, so an integer that came back as a float is
        // caught.
        EXPECT_EQ(found->index(), value.index());
        if (auto* f = std::get_if<float>(&value)) {
            // Bit for bit: negative zero and the smallest denormal must come back as they were.
            EXPECT_EQ(std::signbit(std::get<float>(*found)), std::signbit(*f));
            // Equality alone would accept a lost sign, because -0.0f == 0.0f is true; the sign bit
            // is therefore compared first.
            EXPECT_EQ(std::get<float>(*found), *f);
        } else {
            EXPECT_EQ(*found, value);
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteSettingsTest, AKeyHoldsOneTypeAndOtherTypesReadTheFallback) {
    {
        auto settings = Open();
        settings->SetInt("Coins", 40);
        settings->SetString("tROASSTATIC", "0.008");
        settings->SetFloat("volume", 0.5f);
        settings->SetFloat("Coins", 2.5f);  // replaces the integer, type and all
        ASSERT_TRUE(settings->Save());
    }
    auto settings = Open();
    EXPECT_EQ(settings->TypeOf("Coins"), SettingType::Float);
    // The stored 2.5 is not cut down to 2: a reading of another type yields the fallback.
    EXPECT_EQ(settings->GetInt("Coins", -1), -1);
    EXPECT_EQ(settings->GetFloat("Coins"), 2.5f);
    // Text that looks like a number is not parsed either, so "0.008" gives the fallback for both
    // numeric readings.
    EXPECT_EQ(settings->GetInt("tROASSTATIC", 3), 3);
    EXPECT_EQ(settings->GetFloat("tROASSTATIC", 1.0f), 1.0f);
    EXPECT_EQ(settings->GetString("volume", "none"), "none");
    EXPECT_EQ(settings->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(settings->HasKey("missing"));
}

TEST_F(SqliteSettingsTest, DeletionsAreSavedLikeWrites) {
    {
        auto settings = Open();
        settings->SetInt("CurrentLevel", 3);
        settings->SetInt("Coins", 10);
        settings->SetInt("wpn", 1);
        ASSERT_TRUE(settings->Save());
        // The key is already in the file at this point, so the next save has to remove it there
        // and not just leave it out.
        settings->DeleteKey("Coins");
        EXPECT_FALSE(settings->HasKey("Coins"));  // visible before saving
        ASSERT_TRUE(settings->Save());
    }
    {
        auto settings = Open();
        EXPECT_FALSE(settings->HasKey("Coins"));
        EXPECT_EQ(settings->GetInt("CurrentLevel"), 3);
        // The wipe and the later write go into the same save, so their order must be kept: wiping
        // last would lose RATE_KEY.
        settings->DeleteAll();
        settings->SetInt("RATE_KEY", 0);  // written after the wipe, so it stays
        EXPECT_FALSE(settings->HasKey("CurrentLevel"));
        ASSERT_TRUE(settings->Save());
    }
    auto settings = Open();
    EXPECT_FALSE(settings->HasKey("CurrentLevel"));
    EXPECT_FALSE(settings->HasKey("wpn"));
    // Asks for the type because a stored 0 could be mistaken for the fallback of a missing key.
    EXPECT_EQ(settings->TypeOf("RATE_KEY"), SettingType::Int);
}

TEST_F(SqliteSettingsTest, UnsavedWritesAreSavedWhenTheStoreCloses) {
    {
        auto settings = Open();
        settings->SetInt("Coins", 70);
        EXPECT_TRUE(settings->HasUnsavedChanges());
    }
    // The first store was never saved explicitly, so the 70 can only come from the save made on
    // closing.
    EXPECT_EQ(Open()->GetInt("Coins"), 70);
}

// The child saves a rising counter over and over and reports each value once Save() returned;
// it is killed at some point of its loop. Whatever it reported must be in the file.
TEST_F(SqliteSettingsTest, ASavedValueSurvivesTheProcessBeingKilled) {
    // The rounds share one file, so each child carries on from the counter the previous one left.
    for (int reportsBeforeKill : {1, 7, 23}) {
        SCOPED_TRACE(reportsBeforeKill);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit in every branch. Returning would run the rest of the test
        // and the fixture's cleanup in a second process, which would delete the folder the parent
        // still needs.
        if (child == 0) {
            close(fds[0]);
            platform::Log childLog;
            auto settings = SqliteSettings::Open(file, childLog);
            const std::int32_t start = settings->GetInt("counter");
            for (std::int32_t i = start + 1; i < start + 100000; ++i) {
                settings->SetInt("counter", i);
                // The length follows the counter, 2999 characters at 2999 and none at 3000, so
                // successive saves write rows of different size.
                settings->SetString("padding",
                                    std::string(static_cast<std::size_t>(i % 3000), 'x'));
                if (!settings->Save())
                    _exit(2);
                if (write(fds[1], &i, sizeof i) != sizeof i)
                    _exit(3);
            }
            _exit(0);
        }
        // The parent has to give up its copy of the write end; otherwise the draining loop below
        // would never see the end of the pipe and would block.
        close(fds[1]);
        std::int32_t last = 0;
        // Blocks until the child has confirmed this many saves, so the kill falls after real work
        // and within a running loop.
        for (int n = 0; n < reportsBeforeKill; ++n)
            ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Makes sure the signal ended the child. Exit code 2 would mean a failed save and 3 a
        // failed report.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        std::int32_t value = 0;
        // Reports sent between the last read and the kill still sit in the pipe. After 7 reads
        // there may be an eighth or ninth, and those were promised too.
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            last = value;
        close(fds[0]);

        auto settings = Open();
        // Not an equality: the child may die after a save and before its report, which leaves the
        // file one ahead of `last`.
        EXPECT_GE(settings->GetInt("counter"), last);
        // The streamed message is evaluated only when the check fails, and then the list has a
        // first element.
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

struct DamageCase {
    const char* name;
    // Puts something unusable at `file`; returns what should then be found moved aside.
    std::function<void(const fs::path& file)> damage;
    // A directory has no bytes to compare, so the test looks at a file inside it instead.
    bool isDirectory = false;
};

// Produces a sound SQLite file that is not a settings store. The schema must create a table `t`
// with one column, because a row is inserted into it.
void MakeForeignDatabase(const fs::path& file, const char* schema) {
    SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(schema);
    db.exec("INSERT INTO t VALUES (1)");
}

// Writes 400 values of 300 characters, about 120,000 bytes, so the file spans many pages and a cut
// or overwrite in its middle hits stored data. The store is closed on return, leaving the file
// free to be damaged.
void MakeLargeSettings(const fs::path& file, platform::Log& log) {
    auto settings = SqliteSettings::Open(file, log);
    for (int i = 0; i < 400; ++i)
        settings->SetString("key" + std::to_string(i),
                            std::string(300, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(settings->Save());
}

TEST_F(SqliteSettingsTest, AnUnusableFileIsMovedAsideAndReplacedByAnEmptyStore) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes",
         [](const fs::path& f) { WriteAll(f, std::string(5000, '\x5a') + "not a database"); }},
        {"garbage with a journal beside it",
         [](const fs::path& f) {
             WriteAll(f, "garbage");
             WriteAll(f.string() + "-wal", "stale journal");
         }},
        {"header only",
         [](const fs::path& f) { WriteAll(f, std::string("SQLite format 3\0", 16)); }},
        {"truncated to half",
         [this](const fs::path& f) {
             MakeLargeSettings(f, log);
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"truncated inside the first page",
         [this](const fs::path& f) {
             MakeLargeSettings(f, log);
             fs::resize_file(f, 1000);
         }},
        {"scribbled over in the middle",
         [this](const fs::path& f) {
             MakeLargeSettings(f, log);
             // Opening for both reading and writing keeps the existing content; a plain output
             // stream would truncate the file first.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(static_cast<std::streamoff>(fs::file_size(f) / 2));
             io << std::string(8192, '\xff');
         }},
        {"a directory in the way",
         [](const fs::path& f) {
             fs::create_directory(f);
             WriteAll(f / "inside", "kept");
         },
         true},
        {"another program's database",
         [](const fs::path& f) { MakeForeignDatabase(f, "CREATE TABLE t (x INTEGER)"); }},
        {"a settings table of another shape",
         [](const fs::path& f) {
             // A table with the right name is present but its columns differ, so the name alone
             // must not pass as a match.
             MakeForeignDatabase(
                 f, "CREATE TABLE settings (name TEXT, data BLOB); CREATE TABLE t (x INTEGER)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder keeps the suffix -1 free in every round.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(file);
        // Cleared after the damage is done, because preparing some cases opens a store on the same
        // log.
        capture->Clear();
        // The bytes are taken before the store touches the path, so the moved file can be compared
        // with the exact original.
        const std::string before = c.isDirectory ? std::string() : ReadAll(file);
        const std::string walBefore =
            fs::exists(file.string() + "-wal") ? ReadAll(file.string() + "-wal") : std::string();

        auto settings = Open();
        const fs::path aside = file.string() + ".damaged-1";
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("moved aside to '" + aside.string() + "'"), std::string::npos)
            << Errors()[0];
        // "key0" was in the files built by MakeLargeSettings; the replacement starts empty and
        // takes nothing over from the damaged file.
        EXPECT_FALSE(settings->HasKey("key0"));
        if (c.isDirectory) {
            EXPECT_EQ(ReadAll(aside / "inside"), "kept");
        } else {
            EXPECT_EQ(ReadAll(aside), before);
        }
        if (!walBefore.empty()) {
            // The journal moves along under the matching name, "settings.db.damaged-1-wal". Left
            // behind, it would sit beside the new database as if it belonged to it.
            EXPECT_EQ(ReadAll(aside.string() + "-wal"), walBefore);
        }

        settings->SetInt("CurrentLevel", 2);
        EXPECT_TRUE(settings->Save());
        settings.reset();
        // Reading through a second store shows that the replacement is a real file and not just a
        // store in memory.
        EXPECT_EQ(Open()->GetInt("CurrentLevel"), 2);
    }
}

TEST_F(SqliteSettingsTest, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    WriteAll(file, "first garbage");
    Open().reset();
    // The first Open() left a fresh store at this path, which is now turned into a second damaged
    // file.
    WriteAll(file, "second garbage");
    WriteAll(file.string() + ".damaged-2-wal", "someone else's");  // the name -2 is not free
    Open().reset();
    EXPECT_EQ(ReadAll(file.string() + ".damaged-1"), "first garbage");
    // Number 1 is taken by the first file and number 2 by a journal name alone, so the search goes
    // on to 3.
    EXPECT_EQ(ReadAll(file.string() + ".damaged-3"), "second garbage");
    EXPECT_EQ(ReadAll(file.string() + ".damaged-2-wal"), "someone else's");
}

TEST_F(SqliteSettingsTest, ARowThatDoesNotMatchItsTypeIsSkippedAndTheRestLoads) {
    {
        auto settings = Open();
        settings->SetInt("Coins", 5);
        settings->SetInt("CurrentLevel", 1);
        ASSERT_TRUE(settings->Save());
    }
    {
        SQLite::Database db(file, SQLite::OPEN_READWRITE);
        // Puts text under a key that was saved as an integer, going around the store, while the
        // file itself remains a valid database.
        db.exec("UPDATE settings SET value = 'five' WHERE key = 'Coins'");
    }
    auto settings = Open();
    EXPECT_FALSE(settings->HasKey("Coins"));
    EXPECT_EQ(settings->GetInt("CurrentLevel"), 1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("'Coins'"), std::string::npos);
    // One bad row costs only that row: the file stays where it is and its other keys load.
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
}

TEST_F(SqliteSettingsTest, ASaveWithTheFolderGoneFailsKeepsTheValuesAndSucceedsLater) {
    auto settings = Open();
    settings->SetInt("Coins", 10);
    ASSERT_TRUE(settings->Save());

    // An open file can be unlinked on POSIX systems, so writes to the old handle might still
    // succeed and vanish. Save() has to notice that the path is gone.
    fs::remove_all(dir);
    settings->SetInt("CurrentLevel", 4);
    EXPECT_FALSE(settings->Save());
    EXPECT_FALSE(Errors().empty());
    EXPECT_EQ(settings->GetInt("Coins"), 10);
    EXPECT_EQ(settings->GetInt("CurrentLevel"), 4);
    // A failed save must leave the changes pending, since that is what makes a later save write
    // them.
    EXPECT_TRUE(settings->HasUnsavedChanges());

    fs::create_directories(dir);
    // The same store recreates its file here, without being opened again.
    EXPECT_TRUE(settings->Save());
    settings.reset();
    // Everything held in memory went to the new file, not only the write that failed.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Coins"), 10);
    EXPECT_EQ(reopened->GetInt("CurrentLevel"), 4);
}

TEST_F(SqliteSettingsTest, ASaveBlockedByAnotherWriterFailsAndIsRetried) {
    auto settings = Open();
    settings->SetInt("Coins", 1);
    ASSERT_TRUE(settings->Save());
    {
        SQLite::Database other(file, SQLite::OPEN_READWRITE);
        // Holds the lock that the store needs for writing. It is never committed, so leaving the
        // block rolls it back and frees the file for the retry.
        SQLite::Transaction hold(other, SQLite::TransactionBehavior::EXCLUSIVE);
        settings->SetInt("Coins", 2);
        EXPECT_FALSE(settings->Save());
        EXPECT_EQ(settings->GetInt("Coins"), 2);
        ASSERT_FALSE(Errors().empty());
        EXPECT_NE(Errors().back().find("next save tries again"), std::string::npos);
    }
    // No value is set again before this call, so its success shows that the change from the
    // blocked save was kept.
    EXPECT_TRUE(settings->Save());
    EXPECT_FALSE(settings->HasUnsavedChanges());
    settings.reset();
    EXPECT_EQ(Open()->GetInt("Coins"), 2);
    // A locked file is busy, not damaged, and must not be moved.
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
}

TEST_F(SqliteSettingsTest, AFileThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
    WriteAll(dir / "blocker", "a file where a folder should be");
    // The parent of this path is a regular file, so the folder can be neither found nor created.
    auto settings = SqliteSettings::Open(dir / "blocker" / "settings.db", log);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("saves will not persist"), std::string::npos) << Warnings()[0];
    settings->SetInt("Coins", 3);
    EXPECT_EQ(settings->GetInt("Coins"), 3);
    // The store works, but Save() still answers false so that the caller does not take the values
    // for persisted.
    EXPECT_FALSE(settings->Save());
    EXPECT_EQ(ReadAll(dir / "blocker"), "a file where a folder should be");
}

// A disk that cannot take writes is not a damaged file: the saved game is read, played on and
// left as it was, and one warning says that saves will not last.
TEST_F(SqliteSettingsTest, AnUnwritableDiskKeepsTheSaveAndPlaysOnWithIt) {
    using testing_support::DiskFault;
    for (const DiskFault fault : {DiskFault::Full, DiskFault::ReadOnly}) {
        SCOPED_TRACE(static_cast<int>(fault));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The game is saved before the fault is switched on, so the file is sound and the log is
        // empty when the store opens.
        SaveAGame();
        const std::string before = ReadAll(file);
        {
            testing_support::FaultyVfs vfs(fault);
            auto settings = Open();
            EXPECT_EQ(settings->GetInt("CurrentLevel"), 3);
            EXPECT_EQ(settings->GetInt("Coins"), 500);
            settings->SetInt("CurrentLevel", 4);
            EXPECT_FALSE(settings->Save());
            EXPECT_FALSE(settings->Save());
            EXPECT_EQ(settings->GetInt("CurrentLevel"), 4);
            // Closing with an unsaved change attempts one more save. It happens while the fault is
            // still active, so that path is covered too.
            settings.reset();
            // Proves that the faulty disk was really used; otherwise the checks could pass without
            // any write having been refused.
            EXPECT_GT(vfs.Refusals(), 0);
        }
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        // Two failed saves and the closing one still add up to a single warning.
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find("saves will not persist"), std::string::npos);
        EXPECT_FALSE(AnythingMovedAside());
        EXPECT_EQ(ReadAll(file), before);
        auto reopened = Open();
        EXPECT_EQ(reopened->GetInt("CurrentLevel"), 3);
        EXPECT_EQ(reopened->GetInt("Coins"), 500);
    }
}

// Nothing could be read at the start; once the disk answers again, the first save keeps what
// the file held beneath the writes made meanwhile instead of replacing it.
TEST_F(SqliteSettingsTest, AnIoErrorAtTheStartNeverCostsTheSaveLater) {
    SaveAGame();
    testing_support::FaultyVfs vfs(testing_support::DiskFault::IoError);
    {
        auto settings = Open();
        // The key is in the file but could not be read, so for now it looks absent.
        EXPECT_FALSE(settings->HasKey("CurrentLevel"));
        settings->SetInt("Coins", 510);
        EXPECT_FALSE(settings->Save());
        vfs.SetFault(testing_support::DiskFault::None);
        // The first save that reaches the disk merges: the file holds level 3 and 500 coins,
        // memory holds 510 coins, and the result is level 3 with 510.
        EXPECT_TRUE(settings->Save());
        EXPECT_EQ(settings->GetInt("CurrentLevel"), 3);
        EXPECT_EQ(settings->GetInt("Coins"), 510);
    }
    EXPECT_FALSE(AnythingMovedAside());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("left untouched"), std::string::npos);
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("CurrentLevel"), 3);
    EXPECT_EQ(reopened->GetInt("Coins"), 510);
}

TEST_F(SqliteSettingsTest, ADirectoryWhereTheWriteAheadLogGoesKeepsTheSaveReadable) {
    SaveAGame();
    // A clean close removes the log file, so the name is free for the directory made next.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    fs::create_directory(file.string() + "-wal");
    {
        auto settings = Open();
        EXPECT_EQ(settings->GetInt("CurrentLevel"), 3);
        EXPECT_EQ(settings->GetInt("Coins"), 500);
        settings->SetInt("Coins", 600);
        EXPECT_FALSE(settings->Save());
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_FALSE(AnythingMovedAside());
    // With the obstacle gone the file can be opened normally, and 500 shows that the refused 600
    // never reached it.
    fs::remove(file.string() + "-wal");
    EXPECT_EQ(Open()->GetInt("Coins"), 500);
}

// Run as root, file modes do not stop writes; the VFS case above covers read-only media then.
TEST_F(SqliteSettingsTest, AReadOnlyFolderKeepsTheSaveReadable) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores file modes";
    SaveAGame();
    // Without write permission on the folder SQLite cannot create its side files there, even
    // though the database itself can be read.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(file, fs::perms::owner_read);
    {
        auto settings = Open();
        EXPECT_EQ(settings->GetInt("CurrentLevel"), 3);
        settings->SetInt("CurrentLevel", 4);
        EXPECT_FALSE(settings->Save());
    }
    // The modes are restored before the store is reopened; the fixture also needs a writable
    // folder to delete it at the end.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(AnythingMovedAside());
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Open()->GetInt("CurrentLevel"), 3);
}

// A damaged file is moved aside once; when the fresh one cannot be made either, the store does
// not go on moving its own new files aside.
TEST_F(SqliteSettingsTest, OneDamagedFileLeavesOneMovedAsideCopy) {
    WriteAll(file, "garbage");
    testing_support::FaultyVfs vfs(testing_support::DiskFault::Full);
    {
        auto settings = Open();
        // Each failed save is another chance to take the store's own unfinished file for a damaged
        // one, hence several attempts.
        for (int i = 0; i < 3; ++i) {
            settings->SetInt("Coins", i);
            EXPECT_FALSE(settings->Save());
        }
    }
    // The rename needs no new data on disk, so the damaged file is preserved even though the disk
    // is full.
    EXPECT_EQ(ReadAll(file.string() + ".damaged-1"), "garbage");
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-2"));
}

}  // namespace
