// Where the store may live and who may write it: folders reached through
// symbolic links save like any other, and a second game on the same file
// plays on a copy in memory while the first keeps saving.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/store.h"
#include "store_fixtures.h"
#include "unit/support/temp_dir.h"

extern char** environ;

namespace ovr {
namespace {

namespace fs = std::filesystem;

// Each case makes a folder tree and returns the store's path through it.
struct LinkedFolder {
  const char* name;
  fs::path (*make)(const fs::path& root);
};

const LinkedFolder kLinkedFolders[] = {
    // --data-dir link/data, link -> real
    {"LinkHigherUp",
     [](const fs::path& root) {
       fs::create_directories(root / "real" / "data");
       fs::create_directory_symlink(root / "real", root / "link");
       return root / "link" / "data" / "store.sqlite";
     }},
    // the data folder itself is a link ($XDG_DATA_HOME/ovenrush)
    {"TheFolderItself",
     [](const fs::path& root) {
       fs::create_directories(root / "disk" / "ovenrush");
       fs::create_directory_symlink(root / "disk" / "ovenrush", root / "ovenrush");
       return root / "ovenrush" / "store.sqlite";
     }},
    // a relative link, then a link to that link
    {"ChainOfRelativeLinks",
     [](const fs::path& root) {
       fs::create_directories(root / "real");
       fs::create_directory_symlink("real", root / "one");
       fs::create_directory_symlink("one", root / "two");
       return root / "two" / "store.sqlite";
     }},
};

TEST(StoreFolder, ReachedThroughLinksSavesAndReloads) {
  for (const LinkedFolder& c : kLinkedFolders) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = c.make(dir.path());
    Log log;
    log.SetEcho(false);
    {
      auto store = SqliteStore::Open(file, log);
      EXPECT_TRUE(store->IsPersistent());
      EXPECT_TRUE(store->Health().saving.ok());
      store->SetInt("a", 1);
      EXPECT_TRUE(store->Flush().ok());
    }
    EXPECT_GT(fs::file_size(file), 0u);
    auto reopened = SqliteStore::Open(file, log);
    EXPECT_EQ(reopened->GetInt("a"), 1);
    EXPECT_TRUE(reopened->MovedAsideTo().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
  }
}

using StoreLockTest = test::StoreFileTest;

TEST_F(StoreLockTest, ASecondStoreOnTheFileIsAMemoryCopyThatSaysWhy) {
  auto first = SqliteStore::Open(File(), log_);
  first->SetInt("TotalCoins", 100);
  first->SetInt("UpgradeCount", 1);
  ASSERT_TRUE(first->Flush().ok());
  EXPECT_TRUE(fs::is_regular_file(dir_ / "store.lock"));

  {
    auto second = SqliteStore::Open(File(), log_);
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_TRUE(second->MovedAsideTo().empty());
    EXPECT_EQ(second->GetInt("TotalCoins"), 100) << "the saved progress is read";
    EXPECT_FALSE(second->Health().saving.ok());
    EXPECT_TRUE(second->Health().thisRun);
    EXPECT_NE(second->Health().saving.reason().find("another Oven Rush is already running"), std::string::npos);
    EXPECT_TRUE(second->TakeNoticeDue());
    second->SetInt("TotalCoins", 40);  // spent in the second game
    second->SetInt("UpgradeCount", 2);
    const Outcome flushed = second->Flush();
    EXPECT_FALSE(flushed.ok());
    EXPECT_EQ(flushed.reason(), second->Health().saving.reason());
  }
  // The first game goes on saving, and the second one's writes never land.
  first->SetInt("STARS1", 3);
  ASSERT_TRUE(first->Flush().ok());
  first.reset();
  auto after = SqliteStore::Open(File(), log_);
  EXPECT_TRUE(after->IsPersistent()) << "the lock goes with the first store";
  EXPECT_EQ(after->GetInt("TotalCoins"), 100);
  EXPECT_EQ(after->GetInt("UpgradeCount"), 1);
  EXPECT_EQ(after->GetInt("STARS1"), 3);
}

// The lock is the kernel's: a game killed outright leaves no stale lock, and
// a program it started (a web browser) does not inherit it.
TEST_F(StoreLockTest, DiesWithItsProcessAndIsNotInherited) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    log.SetEcho(false);
    auto store = SqliteStore::Open(File(), log);
    pid_t helper = 0;
    const char* argv[] = {"sleep", "30", nullptr};
    ::posix_spawnp(&helper, "sleep", nullptr, nullptr, const_cast<char**>(argv), environ);
    (void)!::write(ready[1], &helper, sizeof helper);
    ::pause();
    ::_exit(0);
  }
  pid_t helper = 0;
  ASSERT_EQ(::read(ready[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
  EXPECT_FALSE(SqliteStore::Open(File(), log_)->IsPersistent()) << "the child holds the lock";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(SqliteStore::Open(File(), log_)->IsPersistent()) << "the lock outlived the process";
  if (helper > 0) {
    ::kill(helper, SIGKILL);
    ::waitpid(helper, nullptr, 0);
  }
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace ovr
