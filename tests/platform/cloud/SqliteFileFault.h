#pragma once
// Makes the SQLite files this process opens fail as a disk does, while an instance lives: the
// main database file opened read-only whatever was asked (a read-only file), or every write to
// a write-ahead log refused as on a full disk (so a write fails at its commit). It stands in as
// SQLite's default file layer, passing everything else through to the real one. Tests run as
// root, where a file's permissions stop no write, so this is how a test gets such a file.
#include <sqlite3.h>

namespace gatehold::test {

class SqliteFileFault {
public:
    enum class Kind { ReadOnlyFile, FullDisk };

    explicit SqliteFileFault(Kind kind) {
        Kind_() = kind;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "gatehold-test-fault";
        vfs_.xOpen = &Open;
        Real() = real_;
        Active() = true;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SqliteFileFault() {
        Active() = false;
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    SqliteFileFault(const SqliteFileFault&) = delete;
    SqliteFileFault& operator=(const SqliteFileFault&) = delete;

private:
    static Kind& Kind_() {
        static Kind kind = Kind::ReadOnlyFile;
        return kind;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    // The real layer's methods for log files, with the write replaced.
    static const sqlite3_io_methods*& RealLogMethods() {
        static const sqlite3_io_methods* methods = nullptr;
        return methods;
    }
    static sqlite3_io_methods& FullLogMethods() {
        static sqlite3_io_methods methods{};
        return methods;
    }

    static bool& Active() {
        static bool active = false;
        return active;
    }
    // A log file opened while the fault stood writes again once it is gone.
    static int FullWrite(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
        return Active() ? SQLITE_FULL : RealLogMethods()->xWrite(file, data, size, offset);
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        if (Kind_() == Kind::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        // The file is the real layer's own, its methods swapped: every call reaches the real file.
        const int rc = Real()->xOpen(Real(), name, file, flags, outFlags);
        if (rc != SQLITE_OK || Kind_() != Kind::FullDisk || !(flags & SQLITE_OPEN_WAL) || !file->pMethods) return rc;
        if (!RealLogMethods()) {
            RealLogMethods() = file->pMethods;
            FullLogMethods() = *file->pMethods;
            FullLogMethods().xWrite = &FullWrite;
        }
        if (file->pMethods == RealLogMethods()) file->pMethods = &FullLogMethods();
        return rc;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace gatehold::test
