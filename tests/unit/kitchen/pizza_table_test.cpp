// The pizza table: the layer order, the naming of the pizza, and sending it
// into a free oven.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kitchen_fixture.h"

namespace ovr::kitchen_test {
namespace {

struct LayerCase {
  const char* label;
  std::vector<std::string> taps;
  std::set<std::string> shown;  // layers on the pizza afterwards
  std::string recipe;
  bool tappable;
  int sounds;  // one Tap per accepted layer
};

class LayerOrderTest : public StationFixture, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerOrderTest, TapsFollowTheLayerRules) {
  const LayerCase& c = GetParam();
  TapIngredients(c.taps);
  std::set<std::string> shown;
  for (const char* layer : kitchen::kLayers)
    if (Layer(layer)->activeFlag()) shown.insert(layer);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(table.pizza->myRecipe, c.recipe);
  EXPECT_EQ(table.table->GetComponent<Button>()->interactable(), c.tappable);
  EXPECT_EQ(Layer("Image")->activeFlag(), c.tappable) << "the highlight comes with the fourth layer";
  // Comparing the whole list also shows that a refused tap is silent: RepeatedLayer taps twice and
  // expects a single Tap.
  EXPECT_EQ(Sounds(), std::vector<std::string>(c.sounds, "Tap"));
}

// Do comes first, and a topping needs Salad below it. Olive alone gives no name; the topping put
// on it does, and an Olive added to Chicken keeps the name. MushroomOnOlive shows it: of six taps,
// Mashroom is accepted because Olive is there and Fish is then refused, leaving five layers, five
// sounds and VagitalPizza. In OneMeatOnly everything after Beef is refused, Olive included, so
// eight taps leave four layers. The label becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LayerOrderTest,
    ::testing::Values(
        LayerCase{"CheeseBeforeDough", {"Cheese"}, {}, "", false, 0},
        LayerCase{"RepeatedLayer", {"Do", "Do"}, {"Do"}, "", false, 1},
        LayerCase{"UnknownIngredient", {"Do", "Tomato"}, {"Do"}, "", false, 1},
        LayerCase{"ThreeLayersAreNotAPizza", {"Do", "Cheese", "Salad"}, {"Do", "Cheese", "Salad"}, "", false, 3},
        LayerCase{"ToppingNeedsTheLeaves", {"Do", "Cheese", "Chicken"}, {"Do", "Cheese"}, "", false, 2},
        LayerCase{"OliveAloneIsTappableButNameless",
                  {"Do", "Cheese", "Salad", "Olive"},
                  {"Do", "Cheese", "Salad", "Olive"},
                  "",
                  true,
                  4},
        LayerCase{"MushroomOnOlive",
                  {"Do", "Cheese", "Salad", "Olive", "Mashroom", "Fish"},
                  {"Do", "Cheese", "Salad", "Olive", "Mashroom"},
                  "VagitalPizza",
                  true,
                  5},
        LayerCase{"FishOnOlive",
                  {"Do", "Cheese", "Salad", "Olive", "Fish", "Mashroom"},
                  {"Do", "Cheese", "Salad", "Olive", "Fish"},
                  "FishPizza",
                  true,
                  5},
        LayerCase{"MushroomNeedsOlive", {"Do", "Cheese", "Salad", "Mashroom"}, {"Do", "Cheese", "Salad"}, "", false, 3},
        LayerCase{"OliveOnChickenStaysChicken",
                  {"Do", "Cheese", "Salad", "Chicken", "Olive"},
                  {"Do", "Cheese", "Salad", "Chicken", "Olive"},
                  "ChickenPizza",
                  true,
                  5},
        LayerCase{"PepperoniOnOliveNamesPepperoni",
                  {"Do", "Cheese", "Salad", "Olive", "Paproni"},
                  {"Do", "Cheese", "Salad", "Olive", "Paproni"},
                  "PaproniPizza",
                  true,
                  5},
        LayerCase{"OneMeatOnly",
                  {"Do", "Cheese", "Salad", "Beef", "Chicken", "Pinapple", "Paproni", "Olive"},
                  {"Do", "Cheese", "Salad", "Beef"},
                  "BeefPizza",
                  true,
                  4},
        LayerCase{"Pineapple",
                  {"Do", "Cheese", "Salad", "Pinapple"},
                  {"Do", "Cheese", "Salad", "Pinapple"},
                  "PinapplePizza",
                  true,
                  4}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return info.param.label; });

// Which oven took the pizza is read from the door flag: Open turns false on that oven and stays
// true on the other.
TEST_F(StationFixture, APizzaGoesIntoTheFirstOvenAndClearsTheTable) {
  SendChickenPizza();
  Element* pizza = Pizza(oven1, "ChickenPizza");
  EXPECT_TRUE(pizza->activeFlag());
  EXPECT_FALSE(pizza->GetComponent<Button>()->enabled()) << "a baking pizza cannot be tapped";
  EXPECT_FALSE(oven1.animator->GetBool("Open"));
  EXPECT_TRUE(oven1.baking->activeFlag()) << "closing the door starts the bake";
  EXPECT_TRUE(oven2.animator->GetBool("Open"));
  // The pizzas in the second oven must all stay hidden, or one send would have filled two ovens.
  for (std::size_t i = 0; i < oven2.holder->childCount(); ++i) EXPECT_FALSE(oven2.holder->GetChild(i)->activeFlag());
  for (std::size_t i = 0; i < table.table->childCount(); ++i) EXPECT_FALSE(table.table->GetChild(i)->activeFlag());
  EXPECT_EQ(level.forgets, 1) << "the dustbin forgets the table";
  // Clearing keeps the last name and tappable flag until a topping shows.
  EXPECT_EQ(table.pizza->myRecipe, "ChickenPizza");
}

// Olive as the fourth layer makes the table tappable but leaves myRecipe empty, so it is the
// missing name, not a disabled button, that keeps the pizza out of the oven.
TEST_F(StationFixture, ANamelessPizzaIsNeverSent) {
  TapIngredients({"Do", "Cheese", "Salad", "Olive"});
  Tap(table.table);
  EXPECT_TRUE(oven1.animator->GetBool("Open"));
  EXPECT_TRUE(Layer("Olive")->activeFlag()) << "the pizza stays on the table";
}

// Clearing keeps the last name and the tappable flag; the board still takes
// taps, and an empty one must not bake that pizza again.
TEST_F(StationFixture, AnEmptiedTableSendsNothing) {
  // With the second oven bought there is a free oven for the later tap to use. Without it nothing
  // could be sent anyway and the test would prove nothing.
  keys::OvenUpgrade.Set(world.store(), 1);
  SendChickenPizza();
  // A table that was no longer tappable would ignore the tap below, and the checks would pass for
  // the wrong reason.
  ASSERT_TRUE(table.table->GetComponent<Button>()->interactable());
  Tap(table.table);
  EXPECT_TRUE(oven2.animator->GetBool("Open"));
  EXPECT_FALSE(Pizza(oven2, "ChickenPizza")->activeFlag());
}

TEST_F(StationFixture, TheSecondOvenOnlyWorksOnceBought) {
  EXPECT_TRUE(lock->activeFlag());
  SendChickenPizza();
  SendChickenPizza();  // the first oven is busy, the second not bought
  EXPECT_TRUE(oven2.animator->GetBool("Open"));
  EXPECT_TRUE(Layer("Chicken")->activeFlag()) << "the second pizza waits on the table";

  // Bought: the waiting pizza goes in on the next tap.
  keys::OvenUpgrade.Set(world.store(), 1);
  // The key changed with the kitchen already in use and nothing is rebuilt, so the purchase has to
  // be noticed at the tap.
  Tap(table.table);
  EXPECT_FALSE(oven2.animator->GetBool("Open"));
  EXPECT_TRUE(Pizza(oven2, "ChickenPizza")->activeFlag());
}

// An open door is not enough for an oven to be free; its pizza must be hidden too. Otherwise a
// second pizza would go in while the first still waits to be served.
TEST_F(StationFixture, AnOvenStillShowingItsPizzaTakesNoOther) {
  keys::OvenUpgrade.Set(world.store(), 1);
  SendChickenPizza();
  AdvanceTo(Us(5.2));
  Tap(oven1.baking);  // taken out: open again, but the pizza is still in it
  ASSERT_TRUE(oven1.animator->GetBool("Open"));
  ASSERT_TRUE(Pizza(oven1, "ChickenPizza")->activeFlag());
  SendChickenPizza();
  EXPECT_TRUE(Pizza(oven2, "ChickenPizza")->activeFlag()) << "the second oven takes it";
  EXPECT_TRUE(oven1.animator->GetBool("Open"));
}

// The table is built inside the test because the key has to be saved first; the StationFixture
// tests change it on a kitchen that already exists.
class LockTest : public ServicesFixture {};

TEST_F(LockTest, TheLockHidesOnceTheOvenIsBought) {
  keys::OvenUpgrade.Set(world.store(), 1);
  Element* lock = nullptr;
  world.BuildFromPrefab([&lock](World& w, Element& parent) {
    Element* k = w.CreateElement("Kitchen", &parent);
    auto parts = kitchen::BuildPizzaTable(w, *k, {}, {});
    lock = w.CreateElement("OvenLock", k);
    // The lock is linked inside the builder, before the first step, so the table already has it
    // when that step runs.
    parts.pizza->Lockimg = lock;
    return k;
  });
  // No time needs to pass: the zero-length step alone must hide the lock.
  world.Step(0);
  EXPECT_FALSE(lock->activeFlag());
}

}  // namespace
}  // namespace ovr::kitchen_test
