// Item values from the saved ingredient prices, as the level's orders see them.
#include <gmock/gmock.h>

#include <map>

#include "content/level/order_items.h"
#include "kitchen/item_name.h"
#include "market_fixture.h"

namespace ovr::testing_market {
namespace {

// These tests change ingredient prices in the saved store, enter a level and check what its order
// items are then worth. Values() gathers one value per recipe from the three windows, and the
// table test compares that map after rewriting the prices for each case. The second test buys an
// upgrade through the market and compares the objectives of two levels drawn from the same seed.
// Prices have to be in the store before Enter, and the previous screen has to be gone before the
// next one is entered.
class PriceTest : public MarketFixture {
 protected:
  // The value of each order item, by recipe name, in every container of
  // every window (all must agree).
  std::map<std::string, int> Values() {
    std::map<std::string, int> out;
    for (int w = 0; w < 3; ++w)
      for (const Handle<Element>* c :
           {&Props(w)->typeOne_FirstItem, &Props(w)->typeTwo_FirstItem, &Props(w)->typeTwo_SecondItem})
        for (std::size_t p = 0; p < (*c)->childCount(); ++p) {
          auto* item = (*c)->GetChild(p)->GetComponent<ItemName>();
          // emplace keeps the first value seen for a recipe, so later copies are compared with it:
          // Soup at 5 and then at 10 fails here and leaves 5 in the map.
          auto [it, fresh] = out.emplace(item->recipeName, item->value);
          EXPECT_EQ(it->second, item->value) << item->recipeName << " differs between containers";
        }
    return out;
  }
};

TEST_F(PriceTest, ItemValuesAreTheSumsOfTheirSavedIngredientPrices) {
  struct Case {
    const char* name;
    std::vector<const SavedKey*> upgraded;
    std::map<std::string, int> values;
  };
  // A price not listed in a case counts 5 and a listed one 10. FishPizza starts at 20, so raising
  // olive and fish makes it 20 + 5 + 5 = 30, while VagitalPizza gains from olive alone and reaches
  // 25.
  const Case cases[] = {
      {"first run",
       {},
       {{"Cola", 5},
        {"Soup", 5},
        {"Leg", 5},
        {"ChickenPizza", 15},
        {"PaproniPizza", 15},
        {"VagitalPizza", 20},
        {"FishPizza", 20},
        {"PinapplePizza", 15}}},
      {"cheese",
       {&keys::PriceWithCheese},
       {{"Cola", 5},
        {"Soup", 5},
        {"Leg", 5},
        {"ChickenPizza", 20},
        {"PaproniPizza", 20},
        {"VagitalPizza", 25},
        {"FishPizza", 25},
        {"PinapplePizza", 20}}},
      {"olive, fish and the drink",
       {&keys::PriceWithOlive, &keys::PricewithFish, &keys::PriceWithDrink},
       {{"Cola", 10},
        {"Soup", 5},
        {"Leg", 5},
        {"ChickenPizza", 15},
        {"PaproniPizza", 15},
        {"VagitalPizza", 25},
        {"FishPizza", 30},
        {"PinapplePizza", 15}}},
      {"every price",
       {&keys::PriceWithCheese, &keys::PriceWithBeef, &keys::PriceWithChicken, &keys::PricewithFish,
        &keys::PriceWithDrink, &keys::PriceWithMashroom, &keys::PriceWithOlive, &keys::PriceWithPaproni,
        &keys::PriceWithPiapple, &keys::PriceWithSalad, &keys::PriceWithSoup, &keys::PriceWithLeg},
       {{"Cola", 10},
        {"Soup", 10},
        {"Leg", 10},
        {"ChickenPizza", 30},
        {"PaproniPizza", 30},
        {"VagitalPizza", 40},
        {"FishPizza", 40},
        {"PinapplePizza", 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store lives through the whole loop, so the prices set by the previous case must go first
    // or they would add to this one.
    for (const SavedKey& k : keys::Catalogue())
      if (k.name.rfind("Price", 0) == 0) store().DeleteKey(k.name);
    for (const SavedKey* k : c.upgraded) k->Set(store(), 10);
    if (screen) world.Destroy(screen);
    // Destruction waits for the end of a frame, so an empty step removes the old screen before
    // Enter builds another.
    world.Step(0);
    Enter(2, 5);
    EXPECT_EQ(Values(), c.values);
  }
}

// The prices are read before the level's orders are valued, so an upgrade
// bought during one level raises the objective of the next.
TEST_F(PriceTest, TheCheeseUpgradeBoughtInALevelRaisesEveryPizzaOfTheNextLevelByFive) {
  // Both levels use this seed so that they draw the same items, leaving the price as the only
  // difference in the objective.
  constexpr uint64_t kSeed = 11;
  Enter(3, 6, kSeed);
  const std::vector<int> drawn = gp->typeOne_FirstItemSelected;
  const int objective = gm->levelObjective;
  int pizzas = 0;
  for (int p : drawn) pizzas += p >= 3;
  // With no pizza drawn the expected rise would be 0 and the test would prove nothing.
  ASSERT_GT(pizzas, 0);

  keys::TotalCoins.Set(store(), 120);
  ASSERT_TRUE(OpenMarket());
  ASSERT_TRUE(Buy("Cheese"));
  EXPECT_EQ(gm->levelObjective, objective);  // this level's orders keep their values

  world.Destroy(screen);
  world.Step(0);
  Enter(3, 6, kSeed);
  ASSERT_EQ(gp->typeOne_FirstItemSelected, drawn);
  // Cheese goes from 5 to 10 and counts once in each pizza, so two drawn pizzas, for example,
  // raise the objective by 10.
  EXPECT_EQ(gm->levelObjective, objective + 5 * pizzas);
  EXPECT_EQ(gp->targetCoins->text(), std::to_string(objective + 5 * pizzas));
}

}  // namespace
}  // namespace ovr::testing_market
