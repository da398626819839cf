/*
 * Wraps SQLite's "unix" VFS in one that becomes the default and answers chosen calls with an error
 * code instead of forwarding them. Open places a small header in front of the real file, and the
 * file methods step over that header to reach it. SQLite calls plain functions, so the fault, the
 * refusal count and the real VFS are globals that two instances would share. The fault is looked
 * up on every call, so a change also reaches files that are already open.
 */
#include "tests/support/faulty_vfs.hpp"

#include <atomic>
#include <stdexcept>

namespace testing_support {

namespace {

// Atomic because connections on other threads may read the fault while a test changes it.
std::atomic<DiskFault> currentFault{DiskFault::None};
std::atomic<int> refusals{0};
sqlite3_vfs* realVfs = nullptr;

bool Is(DiskFault fault) {
    return currentFault.load() == fault;
}

int Refuse(int code) {
    ++refusals;
    return code;
}

// Our file: the real VFS's file follows it in the same allocation.
struct FaultyFile {
    // Must stay first: SQLite knows the file only as a sqlite3_file*, and the casts in Open and
    // Write need both addresses to be equal.
    sqlite3_file base;
    bool readOnly;
};

// On a typical 64-bit build the 8-byte pointer and the bool pad to 16 bytes, so the real file
// starts 16 bytes in, still aligned for its own pointer.
sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(FaultyFile));
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (Is(DiskFault::IoError))
        return Refuse(SQLITE_IOERR_READ);
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Is(DiskFault::Full))
        return Refuse(SQLITE_FULL);
    // The per-file flag outlives the fault: a file opened under ReadOnly goes on refusing writes
    // after SetFault, because the real file was itself opened read-only.
    if (Is(DiskFault::ReadOnly) || reinterpret_cast<FaultyFile*>(f)->readOnly)
        return Refuse(SQLITE_READONLY);
    if (Is(DiskFault::IoError))
        return Refuse(SQLITE_IOERR_WRITE);
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Is(DiskFault::Full))
        return Refuse(SQLITE_FULL);
    if (Is(DiskFault::ReadOnly))
        return Refuse(SQLITE_READONLY);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Is(DiskFault::IoError))
        return Refuse(SQLITE_IOERR_FSYNC);
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// With extend set, Full refuses without asking whether the region exists already; with extend 0
// the call goes through, so an existing index can still be mapped.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Growing the WAL index on a full disk fails (SIGBUS-safe SQLite checks the space first).
    if (Is(DiskFault::Full) && extend)
        return Refuse(SQLITE_IOERR_SHMSIZE);
    if (Is(DiskFault::IoError))
        return Refuse(SQLITE_IOERR_SHMMAP);
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    // No memory-mapped reads: they would go around the faults.
    (void)f;
    (void)offset;
    (void)amount;
    *out = nullptr;
    // SQLITE_OK with a null pointer tells SQLite that nothing is mapped, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* pointer) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, pointer);
}

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 announces
// the shared-memory methods, which WAL needs, as well as Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose even after a failed xOpen if pMethods is set, so it stays null until the
    // real open has succeeded.
    ours->base.pMethods = nullptr;
    ours->readOnly = false;
    // Only an open that asks to write is changed and counted. For example, a main database opened
    // with 0x106 (MAIN_DB, CREATE, READWRITE) goes on as 0x101, so a missing file is not created
    // and the real open fails.
    if (Is(DiskFault::ReadOnly) && (flags & SQLITE_OPEN_READWRITE) != 0) {
        // As the real VFS does when it may not write: open for reading, and say so.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        ours->readOnly = true;
        ++refusals;
    }
    if (Is(DiskFault::IoError))
        return Refuse(SQLITE_IOERR);
    sqlite3_file* real = Real(file);
    real->pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, real, flags, outFlags);
    if (rc == SQLITE_OK && real->pMethods)
        ours->base.pMethods = &kMethods;
    if (rc == SQLITE_OK && ours->readOnly && outFlags)
        *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (Is(DiskFault::ReadOnly))
        return Refuse(SQLITE_READONLY);
    if (Is(DiskFault::IoError))
        return Refuse(SQLITE_IOERR_DELETE);
    return realVfs->xDelete(realVfs, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    const int rc = realVfs->xAccess(realVfs, name, flags, out);
    // Only the question about write access is answered differently; existence checks keep the real
    // answer. This does not count as a refusal.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && Is(DiskFault::ReadOnly))
        *out = 0;
    return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return realVfs->xDlOpen(realVfs, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    realVfs->xDlError(realVfs, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return realVfs->xDlSym(realVfs, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    realVfs->xDlClose(realVfs, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return realVfs->xSleep(realVfs, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return realVfs->xCurrentTime(realVfs, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError ? realVfs->xGetLastError(realVfs, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

}  // namespace

FaultyVfs::FaultyVfs(DiskFault fault) {
    sqlite3_initialize();
    // Looked up by name, not as the default, so the lookup cannot return this wrapper.
    realVfs = sqlite3_vfs_find("unix");
    if (!realVfs)
        throw std::runtime_error("no unix VFS to wrap");
    // Version 2 covers xCurrentTimeInt64; the system-call members of version 3 stay null from the
    // initialiser of vfs_.
    vfs_.iVersion = 2;
    // SQLite allocates this many bytes for each file, so it must hold our header and the real file
    // behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + realVfs->szOsFile;
    vfs_.mxPathname = realVfs->mxPathname;
    vfs_.zName = "checkpoint-faulty";
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    // Set before registration, so the first call through the wrapper already meets this fault and
    // a count of zero.
    currentFault = fault;
    refusals = 0;
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
}

// Connections opened through the wrapper keep a pointer to vfs_, so they must be closed before
// this runs. Registering the real VFS again only makes it the default.
FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(realVfs, 1);
    currentFault = DiskFault::None;
}

void FaultyVfs::SetFault(DiskFault fault) {
    currentFault = fault;
}

DiskFault FaultyVfs::Fault() const {
    return currentFault.load();
}

// Includes opens that ReadOnly downgraded, even where they succeeded. SetFault does not reset the
// count; a new FaultyVfs does.
int FaultyVfs::Refusals() const {
    return refusals.load();
}

}  // namespace testing_support
