// The autoplay player against the game's own scenes: the market policy it
// shops by and the level results it reads from the level-end dialogs.
#include "app/autoplay/autoplay.h"

#include <gtest/gtest.h>

#include <string>

#include "app/autoplay/level_run.h"
#include "app/autoplay/market_policy.h"
#include "app/autoplay/session.h"
#include "core/saved_keys.h"
#include "market/market_items.h"
#include "platform/store.h"
#include "platform/world.h"

namespace ovr::autoplay {
namespace {

constexpr double kLimit = 90;

// From the start screen into `level`, past its briefing.
void ToLevel(Session& s, int level) {
  ASSERT_TRUE(s.TapWhenShown("Root/MainMenu/Play", kLimit));
  ASSERT_TRUE(s.TapWhenShown(LevelTile(level), kLimit));
  ASSERT_TRUE(s.TapWhenShown("Root/Gameplay/Dialogs/Briefing/Play", kLimit));
}

TEST(MarketPolicy, BuysTheCheapestUpgradesTheKitchenUsesWhileTheCoinsLast) {
  struct Case {
    int coins;
    bool buysSome;
  };
  for (const Case c : {Case{59, false}, Case{60, true}, Case{5000, true}}) {
    SCOPED_TRACE(c.coins);
    Session s(5, [&](Store& store) {
      PrepareSave(store, 3);
      keys::TotalCoins.Set(store, c.coins);
    });
    ToLevel(s, 3);
    int seen = -1;
    const std::vector<Purchase> bought = Shop(s, 0.3, seen);
    EXPECT_EQ(seen, c.coins);
    EXPECT_EQ(!bought.empty(), c.buysSome);
    Store& store = s.world().store();
    int spent = 0;
    int last = 0;
    for (const Purchase& p : bought) {
      SCOPED_TRACE(p.item);
      const MarketItem* item = FindMarketItem(p.item);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->upgraded->Get(store), 1);
      EXPECT_GE(p.price, last) << "cheapest first";
      last = p.price;
      spent += p.price;
    }
    EXPECT_EQ(keys::TotalCoins.Get(store), c.coins - spent);
    // Only what this level's kitchen shows: fish opens on level 7.
    EXPECT_EQ(keys::FishUpgrade.Get(store), 0);
    if (c.coins >= 5000) {
      EXPECT_EQ(keys::OvenUpgrade.Get(store), 1) << "the locked oven is used";
    }
    // The market is closed again and the level plays on.
    s.Advance(1);
    EXPECT_FALSE(s.view().Shown("Root/Gameplay/Dialogs/Market"));
    EXPECT_FALSE(s.view().Shown("Root/Gameplay/Dialogs/UpgradeDialog"));
  }
}

TEST(LevelResults, ComeFromTheLevelEndDialogsAndMatchWhatIsSaved) {
  // A pass credits the earnings and the tips, a fail (the offer declined or
  // never made) the earnings alone; the slow player fails the late levels.
  struct Case {
    int level;
    const char* skill;
  };
  int passes = 0;
  int fails = 0;
  for (const Case c : {Case{2, "expert"}, Case{8, "slow"}, Case{9, "slow"}, Case{10, "slow"}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.skill);
    Skill skill;
    ASSERT_TRUE(SkillNamed(c.skill, skill));
    const LevelResult r = PlayLevel(c.level, skill, 7);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.ended);
    EXPECT_GT(r.objective, 0);
    if (r.passed) {
      ++passes;
      EXPECT_GE(r.stars, 1);
      EXPECT_GE(r.earnings, r.objective);
      EXPECT_EQ(r.coinsSaved, r.earnings + r.tips);
    } else {
      ++fails;
      EXPECT_EQ(r.stars, 0);
      EXPECT_LT(r.earnings, r.objective);
      EXPECT_EQ(r.coinsSaved, r.earnings);
      EXPECT_NE(r.offer, "watched");
    }
  }
  EXPECT_GE(passes, 1);
  EXPECT_GE(fails, 1);
}

TEST(LevelPlayer, ThrowsAwayAPizzaASlipSpoiled) {
  // On the tutorial level the customers wait for ever: a table spoiled by a
  // topping of another pizza (the slips of a clumsy player) must be cleared,
  // or the level never ends. Every ingredient is open in this save.
  Skill clumsy;
  ASSERT_TRUE(SkillNamed("average", clumsy));
  clumsy.mistake = 0.5;
  for (uint64_t seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    Session s(seed, [](Store& store) { PrepareSave(store, keys::kLastLevel); });
    ASSERT_TRUE(s.TapWhenShown("Root/MainMenu/Play", kLimit));
    ASSERT_TRUE(s.TapWhenShown(LevelTile(1), kLimit));
    LevelResult r;
    r.level = 1;
    PlayFromBriefing(s, clumsy, seed, false, r);
    EXPECT_TRUE(r.ended) << r.error;
    EXPECT_TRUE(r.passed);
  }
}

}  // namespace
}  // namespace ovr::autoplay
