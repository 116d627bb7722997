// Damaged store files: each is moved aside exactly as it was (with its
// companion files), every key that can still be read is salvaged into the
// fresh store, and the fresh store keeps what is written to it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/store.h"
#include "store_fixtures.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;
using test::Keys;

std::string LongKey(int i) { return "some_rather_long_key_name_" + std::to_string(i); }

Keys LongKeys(int count) {
  Keys keys;
  for (int i = 0; i < count; ++i) keys[LongKey(i)] = i;
  return keys;
}

const Keys kThree = {{"TotalCoins", 120}, {"STARS1", 2}, {"unlockedLevels", 3}};

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
  Keys salvaged;                       // must be in the fresh store with these values
  std::vector<std::string> lost = {};  // must not be in the fresh store
  // Runs after the fresh store was opened and closed (for files outside the store).
  std::function<void(const fs::path&)> after = {};
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& f) {
       std::string bytes;
       while (bytes.size() < 8192) bytes += "this is not a database, just bytes. ";
       test::WriteFile(f, bytes);
     },
     {}},
    {"TruncatedStore",
     [](const fs::path& f) {
       test::WriteStore(f, LongKeys(2000));
       fs::resize_file(f, fs::file_size(f) / 2);
     },
     {{LongKey(0), 0}, {LongKey(1), 1}}},
    {"ForeignDatabase",
     [](const fs::path& f) {
       test::RawSql(f, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5);");
     },
     {}},
    {"UnknownSchemaVersion",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::RawSql(f, "PRAGMA user_version=7;");
     },
     kThree},
    {"ExtraTrigger",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::RawSql(f, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     },
     kThree},
    {"ValueOutOfInt32Range",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::RawSql(f, "INSERT INTO prefs VALUES('big', 4294967296);");
     },
     kThree,
     {"big"}},
    {"RealValue",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::RawSql(f, "INSERT INTO prefs VALUES('half', 1.5);");
     },
     kThree,
     {"half"}},
    {"TextValue",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::RawSql(f, "INSERT INTO prefs VALUES('word', 'abc');");
     },
     kThree,
     {"word"}},
    // A crash left the newest progress in the WAL; then a page of the main
    // file went bad. The kept copy must still hold that WAL, and the salvage
    // must read through it.
    {"DamagedMainFileWithCommittedWal",
     [](const fs::path& f) {
       test::WriteStore(f, LongKeys(400));
       test::CommitAndCrash(f, {{LongKey(0), 777}, {"TotalCoins", 55}});
       ASSERT_GT(fs::file_size(f.string() + "-wal"), 0u);
       test::BreakTablePage(f, LongKey(300));
     },
     {{LongKey(0), 777}, {"TotalCoins", 55}, {LongKey(1), 1}},
     {LongKey(300)}},
    // The row's key changed in the table page while its index entry kept the
    // old one: a check that does not compare the two misses it.
    {"RenamedKeyInTablePage",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::RenameKeyInTablePage(f, "TotalCoins", "TotalCoinz");
     },
     kThree},
    // The rename made a second row of an existing key: the index tells which
    // row is whose.
    {"DuplicateKeyInTablePage",
     [](const fs::path& f) {
       test::WriteStore(f, {{"STARS1", 2}, {"STARS2", 1}});
       test::RenameKeyInTablePage(f, "STARS1", "STARS2");
     },
     {{"STARS1", 2}, {"STARS2", 1}}},
    // SQLite opens a file with a write version above 2 read-only: every flush
    // would fail. Its keys are all readable.
    {"WriteVersionAbove2",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::SetHeaderByte(f, 18, 3);
     },
     kThree},
    // The schema format (bytes 44-47) out of range: SQLite calls the file
    // an unsupported format, which is damage like any other.
    {"SchemaFormatAbove4",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::SetHeaderByte(f, 47, 9);
     },
     kThree},
    {"SchemaFormatHighByte",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       test::SetHeaderByte(f, 44, 0x80);
     },
     kThree},
    {"FolderAtTheShmName",
     [](const fs::path& f) {
       test::WriteStore(f, kThree);
       fs::create_directory(f.string() + "-shm");
     },
     kThree},
    // Only a zero-length file is an empty database.
    {"OneByteFile", [](const fs::path& f) { test::WriteFile(f, "x"); }, {}},
    // A link planted at the store's name is moved aside, never followed:
    // nothing is read from or written to where it points.
    {"LinkToAStoreOutside",
     [](const fs::path& f) {
       fs::create_directories(f.parent_path() / "outside");
       test::WriteStore(f.parent_path() / "outside" / "store.sqlite", kThree);
       fs::create_symlink(f.parent_path() / "outside" / "store.sqlite", f);
     },
     {},
     {"TotalCoins"},
     [](const fs::path& f) {
       const fs::path outside = f.parent_path() / "outside";
       EXPECT_FALSE(fs::exists(outside / "store.sqlite-wal"));
       Log log;
       log.SetEcho(false);
       EXPECT_FALSE(SqliteStore::Open(outside / "store.sqlite", log)->HasKey("written after"));
     }},
    {"DanglingLink",
     [](const fs::path& f) { fs::create_symlink(f.parent_path() / "nowhere" / "x", f); },
     {},
     {},
     [](const fs::path& f) { EXPECT_FALSE(fs::exists(f.parent_path() / "nowhere")); }},
    {"FolderAtTheStoreName", [](const fs::path& f) { fs::create_directory(f); }, {}},
    {"NamedPipeAtTheStoreName", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, {}},
};

// What sits at the store's name and its companions' names: the kind of file
// and, for regular files, the size and a digest of the bytes. A regular
// "-shm" is left out: SQLite rebuilds it from the WAL.
std::map<std::string, std::string> Snapshot(const fs::path& file) {
  std::map<std::string, std::string> out;
  for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
    std::error_code shmEc;
    if (std::string(suffix) == "-shm" && fs::is_regular_file(fs::symlink_status(file.string() + suffix, shmEc))) {
      continue;
    }
    const fs::path p = file.string() + suffix;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (fs::is_regular_file(st)) {
      const std::string bytes = test::ReadFile(p);
      out[suffix] = std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>{}(bytes));
    } else if (fs::is_symlink(st)) {
      out[suffix] = "link to " + fs::read_symlink(p, ec).string();
    } else if (fs::exists(st)) {
      out[suffix] = "not a regular file";
    }
  }
  return out;
}

class DamagedStoreTest : public test::StoreFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsKeptAsItWasAndItsReadableKeysAreSalvaged) {
  const Damage& damage = GetParam();
  damage.make(File());
  ASSERT_FALSE(HasFatalFailure());
  const auto before = Snapshot(File());
  const bool shmBefore = fs::exists(fs::symlink_status(File().string() + "-shm"));

  {
    auto store = SqliteStore::Open(File(), log_);
    EXPECT_TRUE(store->IsPersistent());
    const fs::path aside = store->MovedAsideTo();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(aside.parent_path(), File().parent_path());
    EXPECT_EQ(aside.filename().string().rfind("store.sqlite.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(Snapshot(aside), before) << "the kept copy differs from the damaged files";
    EXPECT_EQ(fs::exists(fs::symlink_status(aside.string() + "-shm")), shmBefore)
        << "the failed open left a -shm file behind";
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
    for (const auto& [key, value] : damage.salvaged) EXPECT_EQ(store->GetInt(key, -1), value) << key;
    for (const auto& key : damage.lost) EXPECT_FALSE(store->HasKey(key)) << key;
    store->SetInt("written after", 7);
    EXPECT_TRUE(store->Flush().ok());
  }
  auto reopened = SqliteStore::Open(File(), log_);
  EXPECT_TRUE(reopened->MovedAsideTo().empty());
  EXPECT_EQ(reopened->GetInt("written after"), 7);
  for (const auto& [key, value] : damage.salvaged) EXPECT_EQ(reopened->GetInt(key, -1), value) << key;
  EXPECT_EQ(log_.Count(LogLevel::Warning), 1u);
  reopened.reset();
  if (damage.after) damage.after(File());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The fault the renamed key caused before the store checked its index: a
// flush answered ok and the next start read the old row.
TEST(DamagedStore, AWriteToARenamedKeySurvivesTheNextStart) {
  test::TempDir dir;
  const fs::path file = dir / "store.sqlite";
  test::WriteStore(file, kThree);
  test::RenameKeyInTablePage(file, "TotalCoins", "TotalCoinz");
  Log log;
  log.SetEcho(false);
  {
    auto store = SqliteStore::Open(file, log);
    store->SetInt("TotalCoins", 500);
    ASSERT_TRUE(store->Flush().ok());
  }
  EXPECT_EQ(SqliteStore::Open(file, log)->GetInt("TotalCoins"), 500);
}

}  // namespace
}  // namespace ovr
