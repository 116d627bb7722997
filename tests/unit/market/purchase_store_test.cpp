// A purchase is one flush of the saved store: when that flush fails, the
// file keeps the old balance without the upgrade (what a crash would leave),
// and the next flush that succeeds writes all of the purchase at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "content/level/gameplay_screen.h"
#include "core/saved_keys.h"
#include "level/gameplay.h"
#include "market/upgrade_market.h"
#include "platform/store.h"
#include "platform/world.h"
#include "unit/support/outcome_check.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

// The saved store's file as another process (or the next run) reads it.
class RawFile {
 public:
  explicit RawFile(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawFile() { sqlite3_close(db_); }
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  std::map<std::string, int> Values() {
    std::map<std::string, int> out;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

WorldServices FileServices(const std::filesystem::path& file) {
  WorldServices services;
  services.log = std::make_unique<Log>();
  services.log->SetEcho(false);
  services.store = SqliteStore::Open(file, *services.log);
  return services;
}

TEST(PurchaseStoreTest, AFailedFlushLeavesTheFileWithTheOldBalanceAndNoUpgrade) {
  test::TempDir dir;
  const auto file = dir / "store.sqlite";
  World world(FileServices(file));
  keys::TotalCoins.Set(world.store(), 150);
  EXPECT_TRUE(test::Done(world.store().Flush()));
  Element* screen = world.BuildFromPrefab(BuildGameplayScreen);
  world.Step(0);
  UpgradeMarket& market = *screen->GetComponent<Gameplay>()->market;
  market.OnMarket();
  market.OnItemTapInMarket(market.Market->FindChild("Cheese"));

  RawFile raw(file);
  ASSERT_TRUE(
      raw.Exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'full'); END;"
               "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'full'); END;"));
  const auto before = raw.Values();
  ASSERT_EQ(before.at("TotalCoins"), 150);
  world.log().TakeRecent();
  ASSERT_TRUE(world.input().Click(*market.upgradeDialog->Find("Panel/Buy")));

  // The game goes on with the purchase made...
  EXPECT_EQ(keys::TotalCoins.Get(world.store()), 30);
  EXPECT_EQ(keys::CheeseUpgrade.Get(world.store()), 1);
  EXPECT_TRUE(market.Market->Find("Cheese/tick")->activeFlag());
  // ...while the file holds none of it: not the coins, the key, the price or the count.
  EXPECT_EQ(raw.Values(), before);
  EXPECT_FALSE(world.log().TakeRecent().empty());

  ASSERT_TRUE(raw.Exec("DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;"));
  EXPECT_TRUE(test::Done(world.store().Flush()));
  const auto after = raw.Values();
  EXPECT_EQ(after.at("TotalCoins"), 30);
  EXPECT_EQ(after.at("CheeseUpgrade"), 1);
  EXPECT_EQ(after.at("PriceWithCheese"), 10);
  EXPECT_EQ(after.at("UpgradeCount"), 1);
}

}  // namespace
}  // namespace ovr
