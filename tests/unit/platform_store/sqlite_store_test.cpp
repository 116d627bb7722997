// The SQLite-backed store: persistence, file modes and recovery from damaged files.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/log.h"
#include "platform/store.h"
#include "temp_dir.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;

void RawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string message = err != nullptr ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

bool HasLineContaining(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log_.SetEcho(false); }
  fs::path File() const { return dir_ / "store.sqlite"; }

  test::TempDir dir_;
  Log log_;
};

TEST_F(SqliteStoreTest, FlushedWritesAndDeletionsSurviveReopen) {
  {
    auto store = SqliteStore::Open(File(), log_);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("TotalCoins", 120);
    store->SetInt("STARS1", 2);
    store->SetInt("gone", 9);
    store->Flush();
    store->DeleteKey("gone");
    store->SetInt("STARS1", 3);
    store->Flush();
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
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    log.SetEcho(false);
    auto store = SqliteStore::Open(File(), log);
    store->SetInt("TotalCoins", 55);
    store->Flush();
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
  EXPECT_TRUE(store->MovedAsideTo().empty());
}

TEST_F(SqliteStoreTest, AnyKeyTextRoundTripsThroughTheFile) {
  const std::string keys[] = {"", "it's", "a\"b", "x'); DROP TABLE prefs; --", "Ünïcode ключ",
                              std::string("nul\0inside", 10), std::string(300, 'k')};
  {
    auto store = SqliteStore::Open(File(), log_);
    int32_t v = 1;
    for (const auto& key : keys) store->SetInt(key, v++);
  }
  auto store = SqliteStore::Open(File(), log_);
  int32_t v = 1;
  for (const auto& key : keys) EXPECT_EQ(store->GetInt(key, -1), v++) << key;
  EXPECT_EQ(store->All().size(), std::size(keys));
}

TEST_F(SqliteStoreTest, FilesAreReadableByTheOwnerOnly) {
  const mode_t old = ::umask(0);
  {
    auto store = SqliteStore::Open(File(), log_);
    store->SetInt("k", 1);
    store->Flush();
    EXPECT_EQ(ModeOf(File()), 0600u);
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

struct Damage {
  const char* name;
  std::function<void(const fs::path&, Log&)> make;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

void MakeStore(const fs::path& file, Log& log, int keys) {
  auto store = SqliteStore::Open(file, log);
  for (int i = 0; i < keys; ++i) store->SetInt("some_rather_long_key_name_" + std::to_string(i), i);
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& f, Log&) {
       std::string bytes;
       while (bytes.size() < 8192) bytes += "this is not a database, just bytes. ";
       test::WriteFile(f, bytes);
     }},
    {"TruncatedStore",
     [](const fs::path& f, Log& log) {
       MakeStore(f, log, 2000);
       fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"ForeignDatabase",
     [](const fs::path& f, Log&) { RawExec(f, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5);"); }},
    {"UnknownSchemaVersion",
     [](const fs::path& f, Log& log) {
       MakeStore(f, log, 3);
       RawExec(f, "PRAGMA user_version=7;");
     }},
    {"ExtraTrigger",
     [](const fs::path& f, Log& log) {
       MakeStore(f, log, 3);
       RawExec(f, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     }},
    {"ValueOutOfInt32Range",
     [](const fs::path& f, Log& log) {
       MakeStore(f, log, 3);
       RawExec(f, "INSERT INTO prefs VALUES('big', 4294967296);");
     }},
    {"RealValue",
     [](const fs::path& f, Log& log) {
       MakeStore(f, log, 3);
       RawExec(f, "INSERT INTO prefs VALUES('half', 1.5);");
     }},
    {"TextValue",
     [](const fs::path& f, Log& log) {
       MakeStore(f, log, 3);
       RawExec(f, "INSERT INTO prefs VALUES('word', 'abc');");
     }},
};

class DamagedStoreTest : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndReplacedByAFreshStore) {
  GetParam().make(File(), log_);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  log_.TakeRecent();
  const std::size_t warningsBefore = log_.Count(LogLevel::Warning);
  const std::string damagedBytes = test::ReadFile(File());

  {
    auto store = SqliteStore::Open(File(), log_);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->All().empty());
    const fs::path aside = store->MovedAsideTo();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), File().parent_path());
    EXPECT_EQ(aside.filename().string().rfind("store.sqlite.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(test::ReadFile(aside), damagedBytes);
    EXPECT_EQ(log_.Count(LogLevel::Warning), warningsBefore + 1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(HasLineContaining(log_.TakeRecent(), aside.string()));
    store->SetInt("TotalCoins", 7);
  }
  auto reopened = SqliteStore::Open(File(), log_);
  EXPECT_TRUE(reopened->MovedAsideTo().empty());
  EXPECT_EQ(reopened->GetInt("TotalCoins"), 7);
  EXPECT_EQ(log_.Count(LogLevel::Warning), warningsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, RepeatedDamageKeepsEveryDamagedCopy) {
  std::vector<fs::path> asides;
  for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
    test::WriteFile(File(), std::string(bytes) + std::string(2000, '#'));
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
  MakeStore(File(), log_, 3);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    auto store = SqliteStore::Open(File(), log_);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
    store->SetInt("lost", 1);
  }
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  auto store = SqliteStore::Open(File(), log_);
  EXPECT_TRUE(store->MovedAsideTo().empty());
  EXPECT_EQ(store->All().size(), 3u);
}

TEST_F(SqliteStoreTest, UnopenableFileFallsBackToMemory) {
  test::WriteFile(dir_ / "not-a-folder", "x");
  const fs::path file = dir_ / "not-a-folder" / "store.sqlite";
  auto store = SqliteStore::Open(file, log_);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(HasLineContaining(log_.TakeRecent(), file.string()));
  store->SetInt("TotalCoins", 5);
  store->Flush();
  EXPECT_EQ(store->GetInt("TotalCoins"), 5);
  EXPECT_EQ(store->FlushCount(), 1u);
  EXPECT_EQ(test::ReadFile(dir_ / "not-a-folder"), "x");
}

}  // namespace
}  // namespace ovr
