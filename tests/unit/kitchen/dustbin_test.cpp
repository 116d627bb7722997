// The dustbin's pick and throw-away, burnt pizzas thrown away after their
// delay, and pizzas moving onto the serving places.
#include <gtest/gtest.h>

#include "kitchen_fixture.h"

namespace ovr::kitchen_test {
namespace {

// Drives the real level screen through taps and game time to check how pizzas leave the ovens, the
// serving places and the table. A pizza is built from ingredient taps, sent to an oven by a tap on
// the table, and then burnt, served or picked for the bin. Tests share the running clock, and
// often empty the sound list with a bare Sounds() call so that a later check sees just what
// followed. The constant adds 5.2 s of baking to 10.3 s of burning, 15.5 s in all.
constexpr double kBakeAndBurn = 5.2 + 10.3;

class DustbinTest : public LevelFixture {
 protected:
  DustbinTest() { EnterWithClockRunning(2); }
  Element* Kitchen(const std::string& path) const { return Find("Kitchen/" + path); }
  Element* OvenPizza(int oven, const std::string& recipe) const {
    return Kitchen("Oven" + std::to_string(oven) + "/Pizzas/" + recipe);
  }
  void MakeChickenPizza() {
    for (const char* i : {"Do", "Cheese", "Salad", "Chicken"}) Tap(Kitchen(std::string("Ingredients/") + i));
  }
  void SendChickenPizza() {
    MakeChickenPizza();
    Tap(Kitchen("PizzaThings"));
  }
  // Counts throw-aways through the bin's animator, which is rebound once for each.
  int Reactions() const { return gp->DustBin->GetComponent<Animator>()->rebindCount(); }
};

TEST_F(DustbinTest, ABurntPizzaIsThrownAwayTwoSecondsAfterItsTap) {
  SendChickenPizza();
  AdvanceTo(Us(kBakeAndBurn));
  Element* pizza = OvenPizza(1, "ChickenPizza");
  ASSERT_TRUE(Kitchen("Oven1/Baking")->GetComponent<PizzaInOven>()->IsBurn);
  const int64_t tapped = Now();
  ASSERT_TRUE(Tap(Kitchen("Oven1/Baking")));
  // Drops what has sounded up to here, so the "Tap" expected below is one played after this point,
  // together with the trash sound, not at the moment of the tap.
  Sounds();

  AdvanceTo(tapped + Us(2 - 0.001));
  EXPECT_TRUE(pizza->activeFlag());
  EXPECT_EQ(Reactions(), 0);
  AdvanceTo(tapped + Us(2));
  EXPECT_FALSE(pizza->activeFlag());
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Tap", "itemTrash"}));
  EXPECT_EQ(Reactions(), 1);

  SendChickenPizza();
  EXPECT_TRUE(pizza->activeFlag()) << "the emptied oven takes the next pizza";
}

// Each wait hides its own pizza: the second burnt pizza thrown away within
// two seconds of the first must not leave the first standing in its oven.
TEST_F(DustbinTest, TwoBurntPizzasThrownAwayTogetherBothGo) {
  // With the upgrade at 1 the second pizza has Oven2 to go to. The taps come one second apart, so
  // the pizzas vanish at 2 s and 3 s after the first tap.
  keys::OvenUpgrade.Set(world.store(), 1);
  SendChickenPizza();
  SendChickenPizza();
  AdvanceTo(Us(kBakeAndBurn));
  Tap(Kitchen("Oven1/Baking"));
  AdvanceBy(1);
  Tap(Kitchen("Oven2/Baking"));
  AdvanceBy(1);
  EXPECT_FALSE(OvenPizza(1, "ChickenPizza")->activeFlag());
  EXPECT_TRUE(OvenPizza(2, "ChickenPizza")->activeFlag());
  AdvanceBy(1);
  EXPECT_FALSE(OvenPizza(2, "ChickenPizza")->activeFlag());
  EXPECT_EQ(Reactions(), 2);

  SendChickenPizza();
  SendChickenPizza();
  EXPECT_TRUE(OvenPizza(1, "ChickenPizza")->activeFlag());
  EXPECT_TRUE(OvenPizza(2, "ChickenPizza")->activeFlag()) << "both ovens work again";
}

TEST_F(DustbinTest, APizzaNobodyTookGoesInTheBinWithItsSliceLines) {
  Seat(0, {"ChickenPizza"});
  Element* served = PlacePizza(1, "ChickenPizza");
  Tap(served);
  // FirstItem pointing at the screen itself means that nothing is picked.
  EXPECT_EQ(gp->FirstItem.get(), screen) << "a pizza just served is not picked";

  Element* unwanted = PlacePizza(2, "PaproniPizza");
  // Filled by hand, so that the zero checked after the bin tap proves the line was cleared.
  gp->SliceLines2[3]->setFillAmount(1);
  Tap(unwanted);
  ASSERT_EQ(gp->FirstItem.get(), gp->Place2.get());
  Sounds();
  Tap(gp->DustBin.get());
  EXPECT_FALSE(unwanted->activeFlag());
  EXPECT_EQ(gp->SliceLines2[3]->fillAmount(), 0.0f);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"itemTrash"});
  EXPECT_EQ(Reactions(), 1);

  Tap(gp->DustBin.get());
  EXPECT_TRUE(Sounds().empty()) << "a second tap has nothing to throw away";
  EXPECT_EQ(Reactions(), 1);
}

TEST_F(DustbinTest, ThrowingTheTableAwayClearsThePizzaBeingMade) {
  Kitchen("Ingredients/Olive")->SetActive(true);  // as once unlocked
  for (const char* i : {"Do", "Cheese", "Salad", "Olive"}) Tap(Kitchen(std::string("Ingredients/") + i));
  Tap(Kitchen("PizzaThings"));  // nameless: stays on the table, and is picked
  ASSERT_EQ(gp->FirstItem.get(), Kitchen("PizzaThings"));
  Tap(gp->DustBin.get());
  Element* table = Kitchen("PizzaThings");
  for (std::size_t i = 0; i < table->childCount(); ++i) EXPECT_FALSE(table->GetChild(i)->activeFlag());
  EXPECT_EQ(gp->FirstItem.get(), screen);
}

// Each round frees Oven1 again by moving its pizza to a place; the third finds both places taken.
// Hiding the pizza on Place1 is enough to free it, and a new tap then moves the waiting one.
TEST_F(DustbinTest, TakenOutPizzasFillPlaceOneThenPlaceTwoThenWait) {
  for (int round = 0; round < 3; ++round) {
    SendChickenPizza();
    AdvanceBy(5.2);
    Tap(Kitchen("Oven1/Baking"));
    Tap(OvenPizza(1, "ChickenPizza"));
  }
  EXPECT_TRUE(gp->Place1->FindChild("ChickenPizza")->activeFlag());
  EXPECT_TRUE(gp->Place2->FindChild("ChickenPizza")->activeFlag());
  EXPECT_TRUE(OvenPizza(1, "ChickenPizza")->activeFlag()) << "both places full: the pizza waits in its oven";

  AdvanceBy(1);  // the slicing has drawn the lines
  EXPECT_EQ(gp->SliceLines1[3]->fillAmount(), 1.0f);
  gp->Place1->FindChild("ChickenPizza")->SetActive(false);
  Tap(OvenPizza(1, "ChickenPizza"));
  EXPECT_FALSE(OvenPizza(1, "ChickenPizza")->activeFlag());
  EXPECT_TRUE(gp->Place1->FindChild("ChickenPizza")->activeFlag());
}

}  // namespace
}  // namespace ovr::kitchen_test
