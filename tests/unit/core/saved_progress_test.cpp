// Saved progress: the first-run defaults, the best-stars rule and the key
// catalogue.
#include "core/saved_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "platform/store.h"
#include "platform/world.h"

namespace ovr {
namespace {

using KeyValues = std::vector<std::pair<std::string, int32_t>>;

// Compared as a whole with the store, so an extra, missing or changed key fails the test. The
// entries are in byte order, capitals first; keep them so, as comparing vectors takes order into
// account.
const KeyValues kFirstRunStore{
    {"RateUs", 0},          {"RecipeRange", 3},   {"unlockBeef", 0},     {"unlockFish", 0},
    {"unlockOliveMash", 0}, {"unlockPaproni", 0}, {"unlockPinapple", 0},
};

// Starts a GameManager over a memory store that may already hold values. The world owns the store
// through its services; `store` is a borrowed pointer, valid while `world` lives.
struct StartedGame {
  MemoryStore* store = nullptr;
  std::unique_ptr<World> world;

  explicit StartedGame(const KeyValues& before = {}) {
    auto owned = std::make_unique<MemoryStore>();
    // Taken before the move below, which leaves `owned` null.
    store = owned.get();
    // Written before the GameManager exists, so it meets them as an earlier run's save.
    for (auto& [k, v] : before) store->SetInt(k, v);
    WorldServices services;
    services.store = std::move(owned);
    world = std::make_unique<World>(std::move(services));
    world->CreateElement("GameManager")->AddComponent<GameManager>();
    world->Step(0.016);  // the GameManager's first frame
  }
};

TEST(FirstRun, FreshInstallHoldsExactlyTheFirstRunKeysFlushed) {
  StartedGame game;
  EXPECT_EQ(game.store->All(), kFirstRunStore);
  EXPECT_EQ(game.store->Committed(), kFirstRunStore) << "the defaults are flushed";
}

TEST(FirstRun, LaterStartsNeverOverwrite) {
  StartedGame game({{"RecipeRange", 5}, {"unlockPaproni", 1}, {"RateUs", 1}, {"TotalCoins", 40}});
  EXPECT_EQ(game.store->GetInt("RecipeRange"), 5);
  EXPECT_EQ(game.store->GetInt("unlockPaproni"), 1);
  EXPECT_EQ(game.store->GetInt("RateUs"), 1);
  EXPECT_EQ(game.store->GetInt("TotalCoins"), 40);
  // The fallback of -1 would show if the key were absent, so 0 proves it was written.
  EXPECT_EQ(game.store->GetInt("unlockFish", -1), 0) << "missing first-run keys are still written";
}

TEST(BestStars, RaisedStarByStarAndNeverLowered) {
  struct Case {
    int stored;  // -1: key missing
    int earned;
    int expected;  // -1: key still missing
  };
  // {1, 3, 3} raises, {3, 2, 3} keeps the better result, {-1, 0, -1} creates no key for zero
  // stars, and {7, 3, 7} leaves a stored value above three alone.
  const Case cases[] = {
      {3, 2, 3}, {1, 3, 3}, {-1, 2, 2}, {2, 1, 2}, {-1, 0, -1}, {0, 1, 1}, {7, 3, 7},
  };
  for (const Case& c : cases) {
    MemoryStore store;
    if (c.stored >= 0) store.SetInt("STARS4", c.stored);
    RecordBestStars(store, 4, c.earned);
    EXPECT_EQ(store.HasKey("STARS4") ? store.GetInt("STARS4") : -1, c.expected)
        << "stored " << c.stored << ", earned " << c.earned;
  }
}

// Probes just outside the limits: levels 0 and 11, stars 0 and 4. The last call shows that level
// 10 is still accepted.
TEST(BestStars, StarsOutsideTheGameWriteNothing) {
  MemoryStore store;
  EXPECT_FALSE(RecordStarShown(store, 0, 1));
  EXPECT_FALSE(RecordStarShown(store, 11, 1));
  EXPECT_FALSE(RecordStarShown(store, 3, 4));
  EXPECT_FALSE(RecordStarShown(store, 3, 0));
  EXPECT_TRUE(store.All().empty());
  EXPECT_TRUE(RecordStarShown(store, 10, 1));
  EXPECT_EQ(store.GetInt("STARS10"), 1);
}

TEST(SavedKeys, CatalogueDefaultsAndNamesAreSound) {
  MemoryStore empty;
  EXPECT_EQ(keys::GrillUpgrade.Get(empty), 0);
  EXPECT_EQ(keys::PattyOnBurner.Get(empty), 2);
  EXPECT_EQ(keys::B_or_BOnTray.Get(empty), 2);
  EXPECT_EQ(keys::PricewithFish.Get(empty), 5);
  EXPECT_EQ(keys::RecipeRange.Get(empty), 0) << "a reader's default; only the first run writes 3";
  EXPECT_EQ(keys::StarsKey(7), "STARS7");

  std::set<std::string> seen;
  for (const std::string& name : keys::AllKeyNames()) {
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(seen.insert(name).second) << "key listed twice: " << name;
  }
  // No name repeats, so the set's size is the number of names listed: ten more than the catalogue
  // has entries.
  EXPECT_EQ(seen.size(), keys::Catalogue().size() + 10);
  // A first-run default must also be a listed key.
  for (const auto& [key, value] : FirstRunDefaults()) EXPECT_TRUE(seen.count(std::string(key.name))) << key.name;
}

}  // namespace
}  // namespace ovr
