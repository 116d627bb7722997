#pragma once

// The saved store: 32-bit signed integers under exact, case-sensitive keys.
// Everything the game keeps between runs lives here.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/outcome.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ovr {

class Log;

namespace store_detail {
struct DbCheck;  // how checking a database went; defined in store_sqlite_db.h
}

// Whether the store's writes reach the disk. `saving` fails after a failed
// flush (until one succeeds) and for the whole run when the store could not
// be opened for writing (`thisRun`: nothing will be saved until the next
// start); its reason is in plain words a player can read ("the disk is full").
struct StoreHealth {
  Outcome saving;
  bool thisRun = false;
  bool operator==(const StoreHealth&) const = default;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Commits everything written so far. A failed flush keeps the writes for
  // the next one; its reason is in plain words a player can read ("the disk
  // is full"), the log has the details. The failure also shows in Health()
  // and the save notice, so a caller with nothing to add ignores it.
  virtual Outcome Flush() = 0;
  // Every key with its value, sorted by key (bytewise).
  virtual std::vector<std::pair<std::string, int32_t>> All() const = 0;
  virtual StoreHealth Health() const { return {}; }

  // True once per run, the first time the store is not saving: the player is
  // then told on screen. Kept here because the store lives for the whole run
  // while the scenes that show the notice may be reloaded.
  bool TakeNoticeDue() {
    if (noticeGiven_ || Health().saving.ok()) return false;
    noticeGiven_ = true;
    return true;
  }

 private:
  bool noticeGiven_ = false;
};

using StoreMap = std::map<std::string, int32_t, std::less<>>;

// A store that lives in memory only. Tests use it to assert flush points:
// FlushCount() counts Flush calls and Committed() is the content as of the
// last Flush.
class MemoryStore final : public Store {
 public:
  MemoryStore() = default;

  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  Outcome Flush() override;
  std::vector<std::pair<std::string, int32_t>> All() const override;
  StoreHealth Health() const override { return health_; }

  std::size_t FlushCount() const { return flushCount_; }
  std::vector<std::pair<std::string, int32_t>> Committed() const;
  // Makes every later flush fail with `reason` (empty: succeed again), as a
  // full disk would.
  void FailFlushes(std::string reason) { failFlushes_ = std::move(reason); }

 private:
  StoreMap values_;
  StoreMap committed_;
  std::size_t flushCount_ = 0;
  std::string failFlushes_;
  StoreHealth health_;
};

// A store kept in an SQLite file (WAL mode, synchronous=FULL). All keys are
// held in memory; writes mark keys dirty and Flush commits the dirty keys in
// one transaction, so a crash loses at most the writes since the last flush.
// The Log passed to Open must outlive the store.
class SqliteStore final : public Store {
 public:
  // Opens or creates the store file (mode 0600). Never fails. A damaged file
  // (anything that is not a sound store of this game, including a link or
  // another kind of file at its name) is moved aside with its companion files
  // to "<name>.corrupt-<timestamp>", untouched, with a warning; a fresh store
  // is made and every key still readable from the damaged one is salvaged
  // into it. A file that cannot be written for a cause outside it (a
  // read-only file, folder or disk, a lock) is left alone: its keys are read
  // when it can be read, and the run plays on an in-memory database whose
  // Health() says that progress is not saved.
  //
  // Links in the folders above the file are followed (the folder is resolved
  // once); a link at the file's own name or its companions' is not.
  //
  // The store holds an exclusive lock on "<name>.lock" beside the file
  // ("store.lock") for its whole life; the kernel drops it when the process
  // ends, a crash included. When another game holds it, the file is only
  // read: this store is a copy in memory and says so in Health().
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, Log& log);
  // A store on an in-memory database (nothing persists). It takes no lock, as
  // a MemoryStore takes none: a run on either (autoplay, replays) never stops
  // a game on the saved progress from saving.
  static std::unique_ptr<SqliteStore> OpenInMemory(Log& log);
  // The longest file path SQLite can open here.
  static std::size_t MaxFilePathLength();

  // Commits unflushed writes.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  Outcome Flush() override;
  std::vector<std::pair<std::string, int32_t>> All() const override;

  // Flush calls so far (including those with nothing to write).
  std::size_t FlushCount() const { return flushCount_; }
  // False when the store runs on an in-memory database.
  bool IsPersistent() const { return persistent_; }
  // Where a damaged file was moved by Open; empty when nothing was moved.
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }
  StoreHealth Health() const override { return health_; }

 private:
  explicit SqliteStore(Log& log) : log_(log) {}

  using DbCheck = store_detail::DbCheck;
  enum class LockOutcome { Locked, HeldByAnother, NotLocked };
  LockOutcome TakeLock(const std::filesystem::path& file);
  DbCheck OpenFile(const std::filesystem::path& file);
  DbCheck Attach(sqlite3* db, bool persistent);
  bool LoadReadOnly(const std::filesystem::path& file);
  void SalvageFrom(const std::filesystem::path& aside);
  void OpenMemoryDb();
  void Close();

  Log& log_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  StoreMap values_;
  std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last commit
  std::size_t flushCount_ = 0;
  bool persistent_ = false;
  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  StoreHealth health_;
  int lockFd_ = -1;  // the open "store.lock", held until the store closes
};

}  // namespace ovr
