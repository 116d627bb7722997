/*
 * Lets a test make SQLite run out of disk space on demand while its files stay open. The
 * constructor copies the default VFS and replaces its open function; an opened file is a wrapper
 * followed in the same memory by the real file, and its methods forward to the real ones. Writes
 * first look at the shared full flag. Open files point back to this object, so connections made
 * through it must be closed before it is destroyed.
 */
#pragma once

// An SQLite VFS over the default one whose file writes fail with SQLITE_FULL
// while the disk is set full, as on a disk with no room left. Registered as
// the default VFS for the lifetime of the object.

#include <sqlite3.h>

#include <atomic>
#include <cstddef>

namespace ovr::test {

class FullDiskVfs {
 public:
  // The base has to be found before registering, because afterwards a lookup of the default would
  // return this VFS itself.
  FullDiskVfs() : base_(sqlite3_vfs_find(nullptr)) {
    vfs_ = *base_;
    vfs_.zName = "ovr-full-disk";
    // SQLite allocates this many bytes for a file, and Open places the real file straight after
    // the wrapper. If the wrapper took 200 bytes and the base needed 120, it would be 320; without
    // the sum the real file would run past the allocation.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    // This replaces the base's own pAppData in the copy, so Open must call the base with base_,
    // where the original value still stands.
    vfs_.pAppData = this;
    vfs_.xOpen = &FullDiskVfs::Open;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 1);
  }
  // The base becomes the default again, so databases opened later bypass this object.
  ~FullDiskVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
  }
  // SQLite holds the address of vfs_, and open files hold the address of their owner; a copy would
  // leave both pointing at the original.
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  void SetFull(bool full) { full_ = full; }

 private:
  // The base member must stay first: SQLite passes a pointer to it, and the casts back to File
  // rely on both having the same address. The method table is kept per file because the base may
  // pick a different one for each file it opens.
  struct File {
    sqlite3_file base;
    FullDiskVfs* owner;
    sqlite3_file* real;
    sqlite3_io_methods methods;
  };

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
    auto* f = reinterpret_cast<File*>(file);
    f->owner = self;
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    const int rc = self->base_->xOpen(self->base_, name, f->real, flags, outFlags);
    // By SQLite's rules, a null pMethods means that xClose will not be called. The test is on
    // pMethods and not on rc, because a failed open may still leave a file that needs closing, and
    // that one must get the forwarding table.
    if (f->real->pMethods == nullptr) {
      f->base.pMethods = nullptr;
      return rc;
    }
    // Starting from a copy keeps the base's iVersion, so SQLite isn't promised methods the base
    // lacks.
    f->methods = *f->real->pMethods;
    f->methods.xClose = [](sqlite3_file* x) { return Real(x)->pMethods->xClose(Real(x)); };
    f->methods.xRead = [](sqlite3_file* x, void* buf, int n, sqlite3_int64 off) {
      return Real(x)->pMethods->xRead(Real(x), buf, n, off);
    };
    f->methods.xWrite = [](sqlite3_file* x, const void* buf, int n, sqlite3_int64 off) {
      // The flag is read at each write, so a test can fill and free the disk while a database is
      // open. Reads, truncation, syncing and locking go on working.
      if (reinterpret_cast<File*>(x)->owner->full_) return SQLITE_FULL;
      return Real(x)->pMethods->xWrite(Real(x), buf, n, off);
    };
    f->methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 size) {
      return Real(x)->pMethods->xTruncate(Real(x), size);
    };
    f->methods.xSync = [](sqlite3_file* x, int flags) { return Real(x)->pMethods->xSync(Real(x), flags); };
    f->methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* size) {
      return Real(x)->pMethods->xFileSize(Real(x), size);
    };
    f->methods.xLock = [](sqlite3_file* x, int level) { return Real(x)->pMethods->xLock(Real(x), level); };
    f->methods.xUnlock = [](sqlite3_file* x, int level) { return Real(x)->pMethods->xUnlock(Real(x), level); };
    f->methods.xCheckReservedLock = [](sqlite3_file* x, int* out) {
      return Real(x)->pMethods->xCheckReservedLock(Real(x), out);
    };
    f->methods.xFileControl = [](sqlite3_file* x, int op, void* arg) {
      return Real(x)->pMethods->xFileControl(Real(x), op, arg);
    };
    f->methods.xSectorSize = [](sqlite3_file* x) { return Real(x)->pMethods->xSectorSize(Real(x)); };
    f->methods.xDeviceCharacteristics = [](sqlite3_file* x) {
      return Real(x)->pMethods->xDeviceCharacteristics(Real(x));
    };
    // The shared-memory methods exist only from version 2 of the table, and SQLite's write-ahead
    // log normally depends on them.
    if (f->methods.iVersion >= 2) {
      f->methods.xShmMap = [](sqlite3_file* x, int page, int size, int extend, void volatile** out) {
        return Real(x)->pMethods->xShmMap(Real(x), page, size, extend, out);
      };
      f->methods.xShmLock = [](sqlite3_file* x, int offset, int n, int flags) {
        return Real(x)->pMethods->xShmLock(Real(x), offset, n, flags);
      };
      f->methods.xShmBarrier = [](sqlite3_file* x) { Real(x)->pMethods->xShmBarrier(Real(x)); };
      f->methods.xShmUnmap = [](sqlite3_file* x, int del) { return Real(x)->pMethods->xShmUnmap(Real(x), del); };
    }
    if (f->methods.iVersion >= 3) {
      // Memory-mapped reads would bypass nothing we fail; keep them off.
      f->methods.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // A null page with SQLITE_OK isn't an error: it tells SQLite to fall back to xRead.
        return SQLITE_OK;
      };
      f->methods.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
    }
    f->base.pMethods = &f->methods;
    return rc;
  }

  sqlite3_vfs* base_;
  sqlite3_vfs vfs_{};
  // Atomic, so the flag may be changed from another thread than the one SQLite writes on.
  std::atomic<bool> full_{false};
};

}  // namespace ovr::test
