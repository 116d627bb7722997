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

struct sqlite3;
struct sqlite3_stmt;

namespace ovr {

class Log;

namespace store_detail {
struct Outcome;  // how opening a database went; defined in store_sqlite.cpp
}

class Store {
 public:
  virtual ~Store() = default;
  virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Commits everything written so far.
  virtual void Flush() = 0;
  // Every key with its value, sorted by key (bytewise).
  virtual std::vector<std::pair<std::string, int32_t>> All() const = 0;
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
  void Flush() override;
  std::vector<std::pair<std::string, int32_t>> All() const override;

  std::size_t FlushCount() const { return flushCount_; }
  std::vector<std::pair<std::string, int32_t>> Committed() const;

 private:
  StoreMap values_;
  StoreMap committed_;
  std::size_t flushCount_ = 0;
};

// A store kept in an SQLite file (WAL mode, synchronous=FULL). All keys are
// held in memory; writes mark keys dirty and Flush commits the dirty keys in
// one transaction, so a crash loses at most the writes since the last flush.
// The Log passed to Open must outlive the store.
class SqliteStore final : public Store {
 public:
  // Opens or creates the store file (mode 0600). Never fails: a damaged file
  // is moved aside to "<name>.corrupt-<timestamp>" with a warning and a fresh
  // store is made; a file that cannot be opened at all gives an error in the
  // log and an in-memory database, so the game keeps running.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, Log& log);
  // A store on an in-memory database (nothing persists).
  static std::unique_ptr<SqliteStore> OpenInMemory(Log& log);

  // Commits unflushed writes.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  void SetInt(std::string_view key, int32_t value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void Flush() override;
  std::vector<std::pair<std::string, int32_t>> All() const override;

  // Flush calls so far (including those with nothing to write).
  std::size_t FlushCount() const { return flushCount_; }
  // False when the store runs on an in-memory database.
  bool IsPersistent() const { return persistent_; }
  // Where a damaged file was moved by Open; empty when nothing was moved.
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }

 private:
  explicit SqliteStore(Log& log) : log_(log) {}

  using Outcome = store_detail::Outcome;
  Outcome OpenFile(const std::filesystem::path& file);
  Outcome Attach(sqlite3* db, bool persistent);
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
};

}  // namespace ovr
