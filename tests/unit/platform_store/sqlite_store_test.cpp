// The SQLite-backed store: persistence, file modes and recovery from damaged files.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/store.h"
#include "store_fixtures.h"
#include "unit/support/outcome_check.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;

// Runs SqliteStore on real files: a test writes through one store, lets it go, opens the same path
// again and compares what comes back. The inner blocks matter, since the end of a block destroys
// the store, which commits its pending writes and releases the file for the next open. Between
// opens some tests damage, lock or replace the file, then use MovedAsideTo, IsPersistent and the
// log counts to tell recovery from fallback. The fixture's log serves the stores a test opens in
// its own process, so a count covers them together.
unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  // A file that can't be examined gives 0, which matches none of the expected modes, so a missing
  // file fails the comparison.
  if (::stat(p.c_str(), &st) != 0) return 0;
  // Keeps the nine permission bits and drops the file type, which would spoil a comparison with
  // 0600.
  return st.st_mode & 0777;
}

bool HasLineContaining(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

using SqliteStoreTest = test::StoreFileTest;

TEST_F(SqliteStoreTest, FlushedWritesAndDeletionsSurviveReopen) {
  {
    auto store = SqliteStore::Open(File(), log_);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("TotalCoins", 120);
    store->SetInt("STARS1", 2);
    store->SetInt("gone", 9);
    EXPECT_TRUE(test::Done(store->Flush()));
    // The deletion and the overwrite touch rows the first flush already committed, so the second
    // flush has to remove and update, not just insert.
    store->DeleteKey("gone");
    store->SetInt("STARS1", 3);
    EXPECT_TRUE(test::Done(store->Flush()));
    EXPECT_EQ(store->FlushCount(), 2u);
  }
  auto reopened = SqliteStore::Open(File(), log_);
  const std::vector<std::pair<std::string, int32_t>> expected = {{"STARS1", 3}, {"TotalCoins", 120}};
  EXPECT_EQ(reopened->All(), expected);
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0u);
}

TEST_F(SqliteStoreTest, DestructorCommitsUnflushedWrites) {
  {
    auto store = SqliteStore::Open(File(), log_);
    store->SetInt("unlockedLevels", 4);
  }
  EXPECT_EQ(SqliteStore::Open(File(), log_)->GetInt("unlockedLevels"), 4);
}

// A process that dies without running destructors keeps what it flushed and
// loses only what came after.
TEST_F(SqliteStoreTest, CrashLosesOnlyUnflushedWrites) {
  // The child leaves through _exit, which skips the store's destructor. That destructor would
  // commit the pending writes and hide the loss this test looks for.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    log.SetEcho(false);
    auto store = SqliteStore::Open(File(), log);
    store->SetInt("TotalCoins", 55);
    // A failed expectation in the child stays in the child's memory. The parent notices a lost
    // flush only because it reads 55 from the file below.
    EXPECT_TRUE(test::Done(store->Flush()));
    store->SetInt("TotalCoins", 99);
    store->SetInt("RateUs", 1);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  auto store = SqliteStore::Open(File(), log_);
  EXPECT_EQ(store->GetInt("TotalCoins"), 55);
  EXPECT_FALSE(store->HasKey("RateUs"));
  // The crash leaves SQLite's side files behind, and these must not be taken for damage.
  EXPECT_TRUE(store->MovedAsideTo().empty());
}

TEST_F(SqliteStoreTest, AnyKeyTextRoundTripsThroughTheFile) {
  // The nul key needs its explicit length: "nul", the zero byte and "inside" make 3 + 1 + 6 = 10.
  // Built from the bare literal, the string would end at the zero byte and hold just "nul".
  const std::string keys[] = {"",
                              "it's",
                              "a\"b",
                              "x'); DROP TABLE prefs; --",
                              "Ünïcode ключ",
                              std::string("nul\0inside", 10),
                              std::string(300, 'k')};
  {
    auto store = SqliteStore::Open(File(), log_);
    int32_t v = 1;
    // Values run from 1 to 7 in key order, so a key that was cut short or confused with another
    // reads back the wrong number, and a lost one reads -1.
    for (const auto& key : keys) store->SetInt(key, v++);
  }
  auto store = SqliteStore::Open(File(), log_);
  int32_t v = 1;
  for (const auto& key : keys) EXPECT_EQ(store->GetInt(key, -1), v++) << key;
  EXPECT_EQ(store->All().size(), std::size(keys));
}

TEST_F(SqliteStoreTest, FilesAreReadableByTheOwnerOnly) {
  // With the umask cleared, the process masks no permission bits, so 0600 below must come from the
  // store.
  const mode_t old = ::umask(0);
  {
    auto store = SqliteStore::Open(File(), log_);
    store->SetInt("k", 1);
    EXPECT_TRUE(test::Done(store->Flush()));
    EXPECT_EQ(ModeOf(File()), 0600u);
    // Checked while the store is open, because SQLite removes the "-wal" and "-shm" files when the
    // last connection closes cleanly.
    ASSERT_TRUE(fs::exists(File().string() + "-wal"));
    EXPECT_EQ(ModeOf(File().string() + "-wal"), 0600u);
    EXPECT_EQ(ModeOf(File().string() + "-shm"), 0600u);
  }
  ::umask(old);
  // A store file left world-readable is tightened on open.
  ::chmod(File().c_str(), 0644);
  auto store = SqliteStore::Open(File(), log_);
  EXPECT_EQ(ModeOf(File()), 0600u);
  EXPECT_EQ(store->GetInt("k"), 1);
}

TEST_F(SqliteStoreTest, ZeroLengthFileIsAnEmptyStore) {
  test::WriteFile(File(), "");
  {
    auto store = SqliteStore::Open(File(), log_);
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_TRUE(store->All().empty());
    store->SetInt("RecipeRange", 3);
  }
  EXPECT_EQ(SqliteStore::Open(File(), log_)->GetInt("RecipeRange"), 3);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(SqliteStoreTest, RepeatedDamageKeepsEveryDamagedCopy) {
  std::vector<fs::path> asides;
  for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
    // The padding makes the file about 2,000 bytes long, well past SQLite's 100-byte header, so it
    // is refused for its content and not for being short.
    test::WriteFile(File(), std::string(bytes) + std::string(2000, '#'));
    // The temporary store is destroyed at the end of this statement, so the next round overwrites
    // a file that nobody holds open.
    asides.push_back(SqliteStore::Open(File(), log_)->MovedAsideTo());
  }
  ASSERT_EQ(asides.size(), 3u);
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_NE(asides[1], asides[2]);
  EXPECT_NE(asides[0], asides[2]);
  EXPECT_EQ(test::ReadFile(asides[0]).rfind("first garbage", 0), 0u);
  EXPECT_EQ(test::ReadFile(asides[1]).rfind("second garbage", 0), 0u);
  EXPECT_EQ(test::ReadFile(asides[2]).rfind("third garbage", 0), 0u);
}

// A store locked by someone else is sound: it must not be taken for damage.
// (Waits out the store's busy timeout, about two seconds.)
TEST_F(SqliteStoreTest, LockedFileIsLeftAloneAndTheRunUsesMemory) {
  test::WriteStore(File(), {{"a", 1}, {"b", 2}, {"c", 3}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // In WAL mode an exclusive transaction still lets readers in. The exclusive locking mode is what
  // shuts them out as well, so the store can't even read the file.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    auto store = SqliteStore::Open(File(), log_);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
    // Goes to memory only; the count of 3 at the end shows it never reached the file.
    store->SetInt("lost", 1);
  }
  // The other connection has to let go before the reopen, or that open would fall back to memory
  // too.
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto store = SqliteStore::Open(File(), log_);
  EXPECT_TRUE(store->MovedAsideTo().empty());
  EXPECT_EQ(store->All().size(), 3u);
}

TEST_F(SqliteStoreTest, UnopenableFileFallsBackToMemory) {
  test::WriteFile(dir_ / "not-a-folder", "x");
  // The path runs through a regular file, so no folder can be made there, whatever rights the
  // tests run with.
  const fs::path file = dir_ / "not-a-folder" / "store.sqlite";
  auto store = SqliteStore::Open(file, log_);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(HasLineContaining(log_.TakeRecent(), file.string()));
  store->SetInt("TotalCoins", 5);
  const Outcome flushed = store->Flush();
  EXPECT_FALSE(flushed.ok()) << "nothing reached a disk";
  EXPECT_EQ(flushed.reason(), "the data folder cannot be used");
  EXPECT_TRUE(store->TakeNoticeDue());
  EXPECT_EQ(store->GetInt("TotalCoins"), 5);
  // A failed flush is counted as well.
  EXPECT_EQ(store->FlushCount(), 1u);
  EXPECT_EQ(test::ReadFile(dir_ / "not-a-folder"), "x");
}

}  // namespace
}  // namespace ovr
