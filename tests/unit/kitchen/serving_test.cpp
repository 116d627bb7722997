// Serving: an item goes to the oldest waiting customer whose order still
// needs it; partial and complete multi-item orders.
#include <gtest/gtest.h>

#include "kitchen_fixture.h"

namespace ovr::kitchen_test {
namespace {

class ServingTest : public LevelFixture {
 protected:
  // Customers still to come, so that freeing the windows does not end the
  // level (the end cancels the pending card hides).
  ServingTest() { EnterWithClockRunning(6, 8); }
  bool Waiting(int window) const { return gp->HasPendingCall(Gameplay::PatienceOperationName(window)); }
};

TEST_F(ServingTest, TheCustomerWhoCameFirstGetsThePizza) {
  Seat(1, {"ChickenPizza"});  // the middle customer came first
  Seat(0, {"ChickenPizza"});
  gp->SliceLines1[0]->setFillAmount(1);
  Element* pizza = PlacePizza(1, "ChickenPizza");
  Tap(pizza);

  EXPECT_TRUE(gp->MyBool);
  EXPECT_FALSE(pizza->activeFlag());
  EXPECT_EQ(gp->SliceLines1[0]->fillAmount(), 0.0f) << "serving empties the place's slice lines";
  EXPECT_TRUE(Customer(1)->FindChild("Smile")->activeFlag());
  EXPECT_FALSE(Waiting(1)) << "patience stops on completion";
  EXPECT_TRUE(Waiting(0));
  EXPECT_EQ(Label(gp->EarnedCoins), 20);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"RecipeComplete", "RecipeComplete"}));
  EXPECT_EQ(gp->FirstItem.get(), screen) << "a served pizza is not the dustbin's pick";
  AdvanceBy(0.1);
  EXPECT_FALSE(Card(1)->activeFlag()) << "the card goes 0.1 s later";
  EXPECT_TRUE(Card(0)->activeFlag());
}

TEST_F(ServingTest, TwoOneItemServesCloseTogetherEachHideTheirOwnCard) {
  Seat(0, {"ChickenPizza"});
  Seat(1, {"PaproniPizza"});
  Tap(PlacePizza(1, "ChickenPizza"));
  AdvanceBy(0.05);
  Tap(PlacePizza(2, "PaproniPizza"));
  AdvanceBy(0.05);
  EXPECT_FALSE(Card(0)->activeFlag()) << "the first card goes 0.1 s after its own serve";
  EXPECT_TRUE(Card(1)->activeFlag());
  AdvanceBy(0.05);
  EXPECT_FALSE(Card(1)->activeFlag());
}

TEST_F(ServingTest, TwoTwoItemCompletionsCloseTogetherEachHideTheirOwnCard) {
  Seat(0, {"ChickenPizza", "PaproniPizza"});
  Seat(1, {"ChickenPizza", "PaproniPizza"});
  Tap(PlacePizza(1, "ChickenPizza"));  // the right customer's first slot
  Tap(PlacePizza(2, "ChickenPizza"));  // the middle customer's first slot
  AdvanceBy(0.2);
  Tap(PlacePizza(1, "PaproniPizza"));  // completes the right order
  AdvanceBy(0.05);
  Tap(PlacePizza(2, "PaproniPizza"));  // completes the middle order 0.05 s later
  AdvanceBy(0.05);
  EXPECT_FALSE(Card(0)->activeFlag()) << "the first card goes 0.1 s after its own completion";
  EXPECT_TRUE(Card(1)->activeFlag());
  AdvanceBy(0.05);
  EXPECT_FALSE(Card(1)->activeFlag());
  // The hide 1.7 s after each completion also finds its own card: a card
  // shown again meanwhile for a new customer at the middle window stays.
  Card(1)->SetActive(true);
  AdvanceBy(1.55);
  EXPECT_TRUE(Card(1)->activeFlag()) << "only the right window's late hide has fallen due";
  AdvanceBy(0.05);
  EXPECT_FALSE(Card(1)->activeFlag());
}

TEST_F(ServingTest, AnItemNobodyWantsStaysWhereItIs) {
  Seat(0, {"ChickenPizza"});
  Element* pizza = PlacePizza(1, "PaproniPizza");
  Tap(pizza);
  EXPECT_FALSE(gp->MyBool);
  EXPECT_TRUE(pizza->activeFlag());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Refused"}) << "only the sound of a refusal";
  EXPECT_EQ(Label(gp->EarnedCoins), 0);
  EXPECT_EQ(gp->FirstItem.get(), gp->Place1.get()) << "it becomes the dustbin's pick";

  customerOrder::instance->DoneCustomer(1);  // nobody queued
  Element* chicken = PlacePizza(2, "ChickenPizza");
  Tap(chicken);
  EXPECT_FALSE(gp->MyBool);
  EXPECT_TRUE(chicken->activeFlag());
}

TEST_F(ServingTest, ATwoItemOrderFillsItsSlotsInTurnAndPaysOnTheLast) {
  Seat(0, {"ChickenPizza", "ChickenPizza"}, 30);
  CustomerProperties* order = Props(0);
  gp->rightCustomerTimer->setFillAmount(0.8f);
  Tap(PlacePizza(1, "ChickenPizza"));
  EXPECT_TRUE(order->typeTwo_FirstItemMatchedTick->activeFlag()) << "slot 1 is tried first";
  EXPECT_FALSE(order->typeTwo_SecondItemMatchedTick->activeFlag());
  EXPECT_EQ(order->recipeTypeTwoCount, 1);
  EXPECT_EQ(Label(gp->EarnedCoins), 0) << "a partial serve credits nothing";
  EXPECT_TRUE(Waiting(0)) << "and patience keeps running";
  EXPECT_TRUE(Sounds().empty());

  // The tip is taken from the patience at completion.
  gp->targetCoinsForStars->setText("100");
  gp->rightCustomerTimer->setFillAmount(0.5f);
  Tap(PlacePizza(2, "ChickenPizza"));
  EXPECT_EQ(Label(gp->EarnedCoins), 30);
  EXPECT_EQ(Label(gp->rewardCoins), 25);
  EXPECT_EQ(order->recipeTypeTwoCount, 0);
  EXPECT_FALSE(Waiting(0));
  EXPECT_FALSE(order->typeTwo_FirstItemSelected) << "the window is cleared for the next customer";
}

TEST_F(ServingTest, ATickedSlotPassesTheItemToTheNextCustomer) {
  Seat(0, {"ChickenPizza", "PaproniPizza"});
  Seat(1, {"PaproniPizza", "ChickenPizza"});
  Tap(PlacePizza(1, "ChickenPizza"));
  EXPECT_EQ(Props(0)->recipeTypeTwoCount, 1);
  Tap(PlacePizza(2, "ChickenPizza"));
  EXPECT_TRUE(gp->MyBool);
  EXPECT_EQ(Props(0)->recipeTypeTwoCount, 1) << "the first customer's chicken is already served";
  EXPECT_EQ(Props(1)->recipeTypeTwoCount, 1);
  EXPECT_TRUE(Props(1)->typeTwo_SecondItemMatchedTick->activeFlag());
}

}  // namespace
}  // namespace ovr::kitchen_test
