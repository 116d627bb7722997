#pragma once

// Makers of damaged store files for the store's tests: each writes the store
// through SqliteStore first, then damages the file the way a crash, a bad
// disk or a hostile user would.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/log.h"
#include "platform/store.h"
#include "unit/support/temp_dir.h"

namespace ovr::test {

using Keys = std::map<std::string, int32_t>;

// A fresh folder for a store file and a log that keeps quiet.
class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override { log_.SetEcho(false); }
  std::filesystem::path File() const { return dir_ / "store.sqlite"; }

  TempDir dir_;
  Log log_;
};

// A store holding `keys`, closed cleanly (its WAL checkpointed and removed).
inline void WriteStore(const std::filesystem::path& file, const Keys& keys) {
  Log log;
  log.SetEcho(false);
  auto store = SqliteStore::Open(file, log);
  for (const auto& [key, value] : keys) store->SetInt(key, value);
}

// Flushes `keys` from a child process that then dies without closing the
// store, as a crash would: the commit stays in the "-wal" file, unmerged.
inline void CommitAndCrash(const std::filesystem::path& file, const Keys& keys) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    log.SetEcho(false);
    auto store = SqliteStore::Open(file, log);
    for (const auto& [key, value] : keys) store->SetInt(key, value);
    std::ignore = store->Flush();  // the parent checks what reached the file
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Runs raw SQL on the file, bypassing the store's checks.
inline void RawSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string message = err != nullptr ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// B-tree page types (first byte of a page's header).
inline constexpr unsigned char kTableLeafPage = 0x0D;
inline constexpr unsigned char kIndexLeafPage = 0x0A;

// Offset of the first page of type `type` that contains `needle`, or npos.
// Page 1 carries the 100-byte file header before its b-tree header.
inline std::size_t FindPage(const std::string& bytes, const std::string& needle, unsigned char type) {
  if (bytes.size() < 100) return std::string::npos;
  std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  for (std::size_t page = 0; page + pageSize <= bytes.size(); page += pageSize) {
    const std::size_t header = page == 0 ? 100 : page;
    if (static_cast<unsigned char>(bytes[header]) != type) continue;
    if (bytes.substr(page, pageSize).find(needle) != std::string::npos) return page;
  }
  return std::string::npos;
}

// Replaces `from` with `to` (same length) inside the table leaf page that
// holds `from`, leaving the index as it was: the row's key no longer matches
// its index entry.
inline void RenameKeyInTablePage(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  ASSERT_EQ(from.size(), to.size());
  std::string bytes = ReadFile(file);
  const std::size_t page = FindPage(bytes, from, kTableLeafPage);
  ASSERT_NE(page, std::string::npos) << "no table page holds " << from;
  bytes.replace(bytes.find(from, page), from.size(), to);
  WriteFile(file, bytes);
}

// Breaks the header of the table leaf page that holds `needle`.
inline void BreakTablePage(const std::filesystem::path& file, const std::string& needle) {
  std::string bytes = ReadFile(file);
  const std::size_t page = FindPage(bytes, needle, kTableLeafPage);
  ASSERT_NE(page, std::string::npos) << "no table page holds " << needle;
  ASSERT_NE(page, 0u);
  bytes[page] = '\xff';
  WriteFile(file, bytes);
}

// Sets byte `offset` of the file header (18: write version, 19: read version).
inline void SetHeaderByte(const std::filesystem::path& file, std::size_t offset, unsigned char value) {
  std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), offset);
  bytes[offset] = static_cast<char>(value);
  WriteFile(file, bytes);
}

}  // namespace ovr::test
