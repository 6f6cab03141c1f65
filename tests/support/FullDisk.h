#pragma once
// A disk that fills up, for tests that cannot mount a small file system of their own: a SQLite
// file layer over the default one that refuses (with SQLITE_FULL, as a full disk does) every
// write that would make the files it opened grow beyond a budget of bytes. Shrinking a file
// gives its bytes back. Installed as the default, so the code under test opens through it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class FullDisk {
public:
    FullDisk() {
        _real = sqlite3_vfs_find(nullptr);
        std::memset(&_vfs, 0, sizeof _vfs);
        // Version 1 tells SQLite not to look for the methods that later versions of the structure
        // added, which stay null here.
        _vfs.iVersion = 1;
        // SQLite allocates this many bytes per open file: the shim first, then room for the real
        // layer's own file object directly behind it.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.mxPathname = _real->mxPathname;
        _vfs.zName = "velmora-full-disk";
        _vfs.pAppData = this;
        _vfs.xOpen = &FullDisk::open;
        _vfs.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return real(v)->xDelete(real(v), name, sync); };
        _vfs.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return real(v)->xAccess(real(v), name, flags, out);
        };
        _vfs.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return real(v)->xFullPathname(real(v), name, n, out);
        };
        _vfs.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return real(v)->xRandomness(real(v), n, out); };
        _vfs.xSleep = [](sqlite3_vfs* v, int us) { return real(v)->xSleep(real(v), us); };
        _vfs.xCurrentTime = [](sqlite3_vfs* v, double* now) { return real(v)->xCurrentTime(real(v), now); };
        _vfs.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return real(v)->xGetLastError(real(v), n, out); };
        sqlite3_vfs_register(&_vfs, 1);
    }
    // Registering the real layer again with 1 makes it the default once more for whatever opens
    // next.
    ~FullDisk() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }
    // A copy would break the link: SQLite holds the address of _vfs, and pAppData points back to
    // this very object.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Bytes the files may still grow by; negative: no limit.
    void setFree(long long bytes) { _free = bytes; }

private:
    // base must stay the first member, because SQLite passes a pointer to it and file() casts that
    // back to the whole shim. real points into the same allocation and is never freed separately.
    struct File {
        sqlite3_file base;
        FullDisk* disk;
        sqlite3_file* real;
    };

    static sqlite3_vfs* real(sqlite3_vfs* v) { return static_cast<FullDisk*>(v->pAppData)->_real; }
    static File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* inner(sqlite3_file* f) { return file(f)->real; }

    static int open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        FullDisk* disk = static_cast<FullDisk*>(v->pAppData);
        File* shim = file(f);
        shim->disk = disk;
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        shim->base.pMethods = nullptr;
        int rc = disk->_real->xOpen(disk->_real, name, shim->real, flags, outFlags);
        // SQLite closes a file whenever pMethods is set, even if opening it failed. Following the
        // real file's pMethods rather than rc lets that close reach the real layer exactly when it
        // is due.
        if (shim->real->pMethods) shim->base.pMethods = &methods();
        return rc;
    }

    // One table serves all files, as whatever differs between them is kept in their File.
    static const sqlite3_io_methods& methods() {
        static const sqlite3_io_methods m = [] {
            sqlite3_io_methods io;
            std::memset(&io, 0, sizeof io);
            io.iVersion = 1;  // no shared memory: the store holds its lock for the whole session
            io.xClose = [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); };
            io.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
                return inner(f)->pMethods->xRead(inner(f), out, n, at);
            };
            io.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
                FullDisk* disk = file(f)->disk;
                sqlite3_int64 size = 0;
                inner(f)->pMethods->xFileSize(inner(f), &size);
                // Only bytes past the present end count. With a size of 4096 and 5000 free,
                // writing 4096 bytes at 4096 grows the file by 4096 and leaves 904; the same write
                // at 8192 is then refused. Overwriting existing bytes gives 0 or less and passes
                // even on a full disk.
                const sqlite3_int64 growth = at + n - size;
                if (growth > 0 && disk->_free >= 0) {
                    // A refused write is refused whole: nothing reaches the file and the budget
                    // stays as it was.
                    if (growth > disk->_free) return SQLITE_FULL;
                    disk->_free -= growth;
                }
                return inner(f)->pMethods->xWrite(inner(f), data, n, at);
            };
            io.xTruncate = [](sqlite3_file* f, sqlite3_int64 to) {
                FullDisk* disk = file(f)->disk;
                sqlite3_int64 size = 0;
                inner(f)->pMethods->xFileSize(inner(f), &size);
                int rc = inner(f)->pMethods->xTruncate(inner(f), to);
                // Bytes come back only after a successful cut: from 8192 to 4096 with 904 free
                // gives 5000. Without a limit _free must stay negative, as adding to -1 would turn
                // it into a real budget.
                if (rc == SQLITE_OK && to < size && disk->_free >= 0) disk->_free += size - to;
                return rc;
            };
            io.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
            io.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return inner(f)->pMethods->xFileSize(inner(f), size);
            };
            io.xLock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); };
            io.xUnlock = [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); };
            io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            };
            io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            };
            io.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
            io.xDeviceCharacteristics = [](sqlite3_file* f) {
                return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
            };
            return io;
        }();
        return m;
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs;
    // Starts without a limit, so a test can set up its files before calling setFree; 0 refuses any
    // growth.
    long long _free = -1;
};

enum class Disk { SmallFileSystem, InjectedLimit };

// A folder on a disk that fills up: a file system of 256 KiB mounted on it (which needs root),
// or the injected limit above standing in. Its space goes to a file "filler" in the folder.
class SmallDisk {
public:
    ~SmallDisk() { end(); }
    // Empty when the disk is in place, else why the small file system cannot be mounted.
    std::string start(const std::string& folder, Disk kind) {
        _folder = folder;
        if (kind == Disk::InjectedLimit) {
            _limit = std::make_unique<FullDisk>();
            return {};
        }
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) return std::strerror(errno);
        _mounted = true;
        return {};
    }
    // The limit goes and the file system is unmounted (before the folder can be removed).
    void end() {
        _limit.reset();
        if (_mounted) ::umount(_folder.c_str());
        _mounted = false;
    }
    // Takes the free space away but for `leaveFree` bytes.
    void fill(off_t leaveFree) {
        if (_limit) return _limit->setFree(leaveFree);
        int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        static const char block[4096] = {1};
        while (::write(fd, block, sizeof block) > 0) {
        }
        while (::write(fd, block, 1) > 0) {
        }
        struct stat st;
        ASSERT_EQ(fstat(fd, &st), 0);
        ASSERT_EQ(ftruncate(fd, st.st_size > leaveFree ? st.st_size - leaveFree : 0), 0);
        ::close(fd);
    }
    // All the space back.
    void makeRoom() {
        if (_limit) return _limit->setFree(-1);
        std::filesystem::remove(filler());
    }

private:
    std::string filler() const { return _folder + "/filler"; }
    std::string _folder;
    bool _mounted = false;
    std::unique_ptr<FullDisk> _limit;
};

}  // namespace testsupport
