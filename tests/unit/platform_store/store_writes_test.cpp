// Stores that cannot take writes: a failed flush is reported and its writes
// kept; a store that can be read but not written is read and played in
// memory; a lock or a missing folder leaves the file alone.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "full_disk_vfs.h"
#include "platform/log.h"
#include "platform/store.h"
#include "store_fixtures.h"
#include "unit/support/temp_dir.h"
#include "unprivileged.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;

using StoreWritesTest = test::StoreFileTest;

// Makes writes fail through a full disk, a foreign lock or missing permissions, and checks that
// the flush result, Health, the log and the notice to the player agree. A store that opened on
// disk keeps the writes of a failed flush, and a later flush delivers them. A store that could
// only be read plays on in memory and must leave the file's bytes alone. The last test checks the
// notice on MemoryStore, with a failure set by hand.
TEST_F(StoreWritesTest, AFullDiskFailsTheFlushKeepsTheWritesAndRecovers) {
  // Declared outside the block so that it outlives both stores opened in this test.
  test::FullDiskVfs vfs;
  {
    auto store = SqliteStore::Open(File(), log_);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("TotalCoins", 10);
    ASSERT_TRUE(store->Flush().ok());

    vfs.SetFull(true);
    store->SetInt("TotalCoins", 20);
    const Outcome failed = store->Flush();
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.reason(), "the disk is full");
    EXPECT_FALSE(store->Health().saving.ok());
    // A full disk may clear, so this failure isn't marked as lasting for the whole run; the
    // read-only cases below expect the opposite.
    EXPECT_FALSE(store->Health().thisRun);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(store->TakeNoticeDue());
    EXPECT_FALSE(store->TakeNoticeDue()) << "the player is told once per run";

    vfs.SetFull(false);
    // Nothing is set again after the failure, so the 20 read back at the end can come only from
    // the writes the store kept.
    EXPECT_TRUE(store->Flush().ok()) << "the kept writes go out with the next flush";
    EXPECT_TRUE(store->Health().saving.ok());
  }
  EXPECT_EQ(SqliteStore::Open(File(), log_)->GetInt("TotalCoins"), 20);
}

// (Waits out the store's busy timeout, about two seconds.)
TEST_F(StoreWritesTest, ALockHeldPastTheBusyTimeoutFailsTheFlush) {
  auto store = SqliteStore::Open(File(), log_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock without changing anything. The store is already open by now, so it
  // is the flush that meets the lock, not the open.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("RateUs", 1);
  const Outcome failed = store->Flush();
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.reason(), "another program is using the saved progress file");
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->Flush().ok());
}

// A store that can be read but not written: its keys are played in memory,
// the file is left as it was and every flush says progress is not saved.
struct ReadOnlyCase {
  // More than a label: the test looks for "WAL" in it to decide whether to expect the newer
  // STARS1.
  const char* name;
  std::function<void(const fs::path& dir, const fs::path& file)> make;
};

TEST_F(StoreWritesTest, AReadableStoreThatCannotBeWrittenIsReadAndPlayedInMemory) {
  // Each entry takes away write access in its own way. With the folder at 0500 the file's own mode
  // is untouched, but SQLite can't create its "-wal" and "-shm" files beside it.
  const ReadOnlyCase cases[] = {
      {"file mode 0400", [](const fs::path&, const fs::path& f) { ::chmod(f.c_str(), 0400); }},
      {"file mode 0400 with its WAL",
       [](const fs::path&, const fs::path& f) {
         // The store was written with STARS1 = 2, and this commit of 3 stays in the WAL. Reading
         // the main file alone would give the stale 2.
         test::CommitAndCrash(f, {{"STARS1", 3}});
         ::chmod(f.c_str(), 0400);
       }},
      {"folder mode 0500", [](const fs::path& d, const fs::path&) { ::chmod(d.c_str(), 0500); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir tmp;
    const fs::path dir = tmp / "data";
    fs::create_directory(dir);
    const fs::path file = dir / "store.sqlite";
    test::WriteStore(file, {{"TotalCoins", 120}, {"STARS1", 2}});
    c.make(dir, file);
    // Taken after the case's setup, so the comparison at the end covers only what the store itself
    // did.
    const std::string before = test::ReadFile(file);
    // Root passes permission checks whatever the mode, so the store has to run without those
    // rights. The body returns the first problem as text, and empty text means that it passed.
    const std::string result = test::RunUnprivileged(tmp.path(), [&]() -> std::string {
      Log log;
      log.SetEcho(false);
      auto store = SqliteStore::Open(file, log);
      if (store->IsPersistent()) return "the store claims to be on disk";
      if (!store->MovedAsideTo().empty()) return "a sound store was moved aside";
      if (store->GetInt("TotalCoins") != 120) return "TotalCoins was not read";
      if (std::string(c.name).find("WAL") != std::string::npos && store->GetInt("STARS1") != 3) {
        return "the WAL's newest value was not read";
      }
      const StoreHealth health = store->Health();
      if (health.saving.ok() || !health.thisRun) return "the store says it saves";
      if (health.saving.reason() != "the saved progress file is read-only") return "reason: " + health.saving.reason();
      store->SetInt("TotalCoins", 500);
      // The flush must fail, yet the next line still expects 500: a refused save may not undo the
      // move in memory.
      if (store->Flush().ok()) return "a flush that saved nothing was reported as a success";
      if (store->GetInt("TotalCoins") != 500) return "the run does not play on in memory";
      return {};
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(test::ReadFile(file), before);
    ::chmod(dir.c_str(), 0700);
  }
}

TEST(MemoryStoreFlush, ASucceedingStoreNeverAsksForTheNotice) {
  MemoryStore store;
  store.SetInt("k", 1);
  EXPECT_TRUE(store.Flush().ok());
  // A flush that worked leaves no notice pending; only the forced failure below raises one.
  EXPECT_FALSE(store.TakeNoticeDue());
  store.FailFlushes("the disk is full");
  EXPECT_FALSE(store.Flush().ok());
  EXPECT_TRUE(store.TakeNoticeDue());
}

}  // namespace
}  // namespace ovr
