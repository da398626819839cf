#pragma once
// An SQLite VFS for tests that makes the disk misbehave without root and without preloading:
// while installed it is SQLite's default, passes every call to the real one, and fails what the
// chosen fault says. Install it around the code under test:
//
//     testing_support::FaultyVfs vfs(testing_support::DiskFault::Full);
//     auto settings = SqliteSettings::Open(file, log);  // writes now fail with SQLITE_FULL
//
// One at a time; the destructor gives the default back. The fault may be changed at any moment
// (SetFault), also while connections are open. Any thread.

#include <sqlite3.h>

namespace testing_support {

enum class DiskFault {
    None,
    Full,      // writes, truncation and growing the WAL index fail as on a full disk
    ReadOnly,  // files open read-only, as on read-only media; writes fail with SQLITE_READONLY
    IoError,   // reads fail with an I/O error (and so does everything that needs them)
};

class FaultyVfs {
  public:
    explicit FaultyVfs(DiskFault fault);
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void SetFault(DiskFault fault);
    DiskFault Fault() const;
    // Calls refused so far.
    int Refusals() const;

  private:
    sqlite3_vfs vfs_{};
};

}  // namespace testing_support
