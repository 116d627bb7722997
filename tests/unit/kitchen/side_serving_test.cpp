// The side stations on the real level screen: serving machine products and
// burgers, trays and the dustbin, and which stations a level shows.
#include <gtest/gtest.h>

#include <set>

#include "app/pointer_input.h"
#include "content/level/order_items.h"
#include "kitchen/item_name.h"
#include "kitchen/stations.h"
#include "level/refused_serve.h"
#include "platform/setting_keys.h"
#include "sides_fixture.h"
#include "unit/support/outcome_check.h"

namespace ovr::kitchen_test {
namespace {

constexpr double kCook = 5.2;

class SideServingTest : public LevelFixture {
 protected:
  Element* Station(const std::string& name) const { return Find("Kitchen/" + name); }
  Element* Machine(const std::string& product) const { return Station("Machines/" + product + "Machine"); }
  Element* Product(const std::string& product) const { return Machine(product)->FindChild(product); }
  Element* TrayOne() const { return Station("BurgerStation/One"); }
  Element* Drawer(const char* name) const { return Station(std::string("BurgerStation/") + name); }
  bool OnTray(const char* child) const { return TrayOne()->FindChild(child)->activeFlag(); }

  // A burger on tray One: bun, then a patty grilled and moved onto it.
  void BuildBurger() {
    Tap(Drawer("BunDrawer"));
    Tap(Drawer("PattyDrawer"));
    AdvanceBy(kCook);
    Tap(Station("BurgerStation/Patty1"));
    ASSERT_TRUE(OnTray(burger::kPatty));
  }
};

TEST_F(SideServingTest, ServingAMachineProductRestartsThatMachine) {
  for (const char* product : {"Cola", "Soup", "Leg"}) {
    SCOPED_TRACE(product);
    // Customers still to come, so the level does not end (and stop the
    // machines) when the seated customer's window is refilled.
    EnterWithClockRunning(2, 5);
    gp->kitchenStations->Need(product);
    world.Step(0);
    AdvanceBy(16);
    ASSERT_TRUE(Product(product)->activeFlag());
    auto* machine = Machine(product)->GetComponent<ColaAndJuice>();
    ASSERT_FALSE(machine->Working());
    Seat(0, {product});
    ASSERT_TRUE(Tap(Product(product)));
    EXPECT_TRUE(gp->MyBool);
    EXPECT_FALSE(Product(product)->activeFlag());
    EXPECT_TRUE(machine->Working()) << "the next one is on its way";
    AdvanceBy(3);
    const float progress = Machine(product)->FindChild("Progress")->GetComponent<Image>()->fillAmount();
    EXPECT_GT(progress, 0);
    EXPECT_EQ(Machine(product)->Find("BarFrame/Bar")->GetComponent<Image>()->fillAmount(), progress)
        << "the bar shows the machine's progress";
    AdvanceBy(16);
    EXPECT_TRUE(Product(product)->activeFlag());
    world.Destroy(screen);
    world.Step(0);
  }
}

// A product nobody waiting ordered is not served; it says so with a soft
// sound and a shake, or, with reduced motion, a brief tint, and ends where
// and as it was.
TEST_F(SideServingTest, AProductNobodyOrderedShakesOrTintsAndStaysPut) {
  for (const char* motion : {"off", "on"}) {
    SCOPED_TRACE(std::string("reduce_motion ") + motion);
    ASSERT_TRUE(test::Done(world.settings().Set(setting::kReduceMotion, motion)));
    EnterWithClockRunning(2, 5);
    gp->kitchenStations->Need("Cola");
    world.Step(0);
    AdvanceBy(16);
    Seat(0, {"Soup"});
    Element* cola = Product("Cola");
    Image* picture = cola->GetComponent<Image>();
    const Vec3 home = cola->localPosition();
    const Color look = picture->color();
    world.audio().TakePlayed();
    ASSERT_TRUE(Tap(cola));
    EXPECT_FALSE(gp->MyBool);
    EXPECT_TRUE(cola->activeFlag()) << "still in its machine";
    EXPECT_EQ(world.audio().TakePlayed(), std::vector<std::string>{"Refused"});
    AdvanceBy(0.06);
    const bool still = std::string(motion) == "on";
    EXPECT_EQ(cola->localPosition().x != home.x, !still);
    EXPECT_EQ(picture->color() != look, still);
    AdvanceBy(RefusedServe::kSeconds);
    EXPECT_EQ(cola->localPosition().x, home.x);
    EXPECT_EQ(picture->color(), look);
    world.Destroy(screen);
    world.Step(0);
  }
}

// A product dragged and let go: elsewhere it is not served and springs back
// 8 % per frame; over any window it is offered as a tap offers it, so the
// oldest customer who wants it takes it, not the window it was dropped on.
TEST_F(SideServingTest, ADraggedProductSpringsBackOrIsOfferedOverAWindow) {
  EnterWithClockRunning(2);
  gp->kitchenStations->Need("Cola");
  world.Step(0);
  AdvanceBy(16);
  Element* cola = Product("Cola");
  ASSERT_TRUE(cola->activeFlag());
  Seat(0, {"Cola"});
  Seat(1, {"Soup"});
  Find("Dialogs/BlackBG")->SetActive(false);  // the briefing's shade, gone once Play is pressed
  const Vec3 home = cola->worldPosition();
  auto centre = [](const Element* e) { return Vec2{e->worldPosition().x, e->worldPosition().y}; };

  PointerInput pointer(world);
  auto dragTo = [&](Vec2 to) {
    pointer.Press(centre(cola));
    pointer.Move({home.x + 40, home.y});
    pointer.Move(to);
    ASSERT_TRUE(pointer.dragging());
    pointer.Release(to);
  };

  dragTo({home.x - 300, home.y - 100});  // open floor
  EXPECT_FALSE(gp->MyBool);
  EXPECT_TRUE(cola->activeFlag());
  world.Step(0.016);
  EXPECT_NEAR(cola->worldPosition().x, home.x - 300 * 0.92f, 0.05);
  AdvanceBy(3);
  EXPECT_NEAR(cola->worldPosition().x, home.x, 0.01);
  EXPECT_NEAR(cola->worldPosition().y, home.y, 0.01);

  dragTo(centre(gp->customers[1].get()));  // the middle window wants soup
  EXPECT_TRUE(gp->MyBool);
  EXPECT_FALSE(cola->activeFlag()) << "the right customer took it";
  EXPECT_EQ(cola->worldPosition(), home) << "home again for the next cola";
}

// Items without a machine field are restarted through the machines' holder
// by name ("<item>Machine").
TEST_F(SideServingTest, AnItemServedByNameRestartsTheMachineOfThatName) {
  EnterWithClockRunning(2);
  kitchen::MachineParts juice;
  juice = kitchen::BuildMachine(world, *gp->machines, ovr::Machine::Cola, "juice", {});
  juice.machine->SetActive(true);
  world.Step(0);
  AdvanceBy(16);
  ASSERT_TRUE(juice.product->activeFlag());
  gp->ItemOneOff(juice.product);
  EXPECT_FALSE(juice.product->activeFlag());
  EXPECT_TRUE(juice.program->Working());
}

// Serving hides the served item; a tray is emptied instead, so the next
// burger can be built and served on it.
TEST_F(SideServingTest, TwoBurgersAreServedFromOneTrayInARow) {
  EnterWithClockRunning(4);
  gp->kitchenStations->Need("Burger");
  world.Step(0);
  Seat(0, {"Burger"});
  Seat(1, {"Burger"});
  BuildBurger();
  ASSERT_TRUE(Tap(TrayOne()));
  EXPECT_TRUE(gp->MyBool);
  EXPECT_TRUE(TrayOne()->activeFlag());
  EXPECT_FALSE(OnTray(burger::kBun));
  EXPECT_FALSE(OnTray(burger::kPatty));
  EXPECT_EQ(RecipeOrder::instance->Order[0], 0) << "the emptied tray left the plate queue";
  EXPECT_EQ(Label(gp->EarnedCoins), 20);

  BuildBurger();
  ASSERT_TRUE(Tap(TrayOne()));
  EXPECT_TRUE(gp->MyBool);
  EXPECT_EQ(Label(gp->EarnedCoins), 40);
}

TEST_F(SideServingTest, AServedTrayIsNotTheDustbinsPickButAnUnservedOneIs) {
  EnterWithClockRunning(4);
  gp->kitchenStations->Need("Burger");
  world.Step(0);
  Seat(0, {"Burger"});
  BuildBurger();
  Tap(TrayOne());
  ASSERT_TRUE(gp->MyBool);
  EXPECT_EQ(gp->FirstItem.get(), screen);

  // A new bun on the tray: the dustbin must leave it alone.
  Tap(Drawer("BunDrawer"));
  Tap(gp->DustBin.get());
  EXPECT_TRUE(OnTray(burger::kBun));

  // Nobody wants a bun alone: tapping the tray picks it, and the dustbin
  // empties it and takes it off the plate queue.
  Element* mark = Station("DustbinPick");
  world.Step(1.0 / 60);
  EXPECT_FALSE(mark->activeFlag()) << "no pick, no mark";
  Tap(TrayOne());
  EXPECT_FALSE(gp->MyBool);
  EXPECT_EQ(gp->FirstItem.get(), TrayOne());
  AdvanceBy(0.5);  // the tray's refusal shake is over
  ASSERT_TRUE(mark->activeFlag()) << "the mark shows what the dustbin would take";
  EXPECT_EQ(mark->worldPosition().x, TrayOne()->worldPosition().x);
  EXPECT_EQ(mark->worldPosition().y, TrayOne()->worldPosition().y);
  EXPECT_GT(mark->size().x, TrayOne()->size().x);
  Tap(gp->DustBin.get());
  world.Step(1.0 / 60);
  EXPECT_FALSE(mark->activeFlag());
  EXPECT_FALSE(OnTray(burger::kBun));
  EXPECT_FALSE(OnTray(burger::kBunTop));
  EXPECT_EQ(RecipeOrder::instance->Order[0], 0);
}

// The stations of a level are those that make something drawn for it.
TEST_F(SideServingTest, ALevelShowsTheStationsOfItsOrdersOnly) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    keys::RecipeRange.Set(world.store(), 3);
    keys::unlockedLevels.Set(world.store(), 1);
    Enter(level, 12, 3);
    std::set<std::string> drawn;
    CustomerProperties* right = Props(0);
    auto collect = [&](const Handle<Element>& container, const std::vector<int>& positions) {
      for (int p : positions) drawn.insert(container->GetChild(p)->GetComponent<ItemName>()->recipeName);
    };
    if (level <= 5) {
      collect(right->typeOne_FirstItem, gp->typeOne_FirstItemSelected);
    } else {
      collect(right->typeTwo_FirstItem, gp->typeTwo_FirstItemSelected);
      collect(right->typeTwo_SecondItem, gp->typeTwo_SecondItemSelected);
    }
    int shown = 0;
    for (const KitchenStations::Station& s : gp->kitchenStations->stations) {
      bool wanted = false;
      for (const std::string& r : s.recipes) wanted |= drawn.count(r) > 0;
      EXPECT_EQ(s.element->activeFlag(), wanted) << s.element->name();
      shown += wanted;
    }
    if (level == 1)
      EXPECT_EQ(shown, 0);
    else
      EXPECT_GT(shown, 0);
    world.Destroy(screen);
    world.Step(0);
  }
}

// While no ingredient is unlocked the extra customer orders the chicken
// leg, on any level: the leg machine comes with it.
TEST_F(SideServingTest, TheExtraCustomersStationIsShownWhenItIsGranted) {
  keys::RecipeRange.Set(world.store(), 3);
  EnterWithClockRunning(4);
  ASSERT_FALSE(Machine("Leg")->activeFlag());
  gp->isExtraCustomer = true;
  gp->windowsCounter = 0;
  gp->AssignRecipeToCustomerToRightWindow();
  EXPECT_TRUE(Props(0)->typeOne_FirstItemSelected->name() == "Leg");
  EXPECT_TRUE(Machine("Leg")->activeFlag());
}

// The market's prices follow the product at each position of the level; the
// burgers have no market price and keep their own value.
TEST_F(SideServingTest, PricesFollowTheLevelsSideItemsAndLeaveBurgersAlone) {
  keys::PriceWithLeg.Set(world.store(), 10);
  EnterWithClockRunning(7);  // Leg at position 0, Burger at position 1
  const Handle<Element>& container = Props(0)->typeTwo_FirstItem;
  EXPECT_EQ(container->GetChild(0)->name(), "Leg");
  EXPECT_EQ(container->GetChild(0)->GetComponent<ItemName>()->value, 10);
  EXPECT_EQ(container->GetChild(1)->name(), "Burger");
  EXPECT_EQ(container->GetChild(1)->GetComponent<ItemName>()->value, 10);
}

// The side-item table: every side product is ordered on at least two levels.
TEST(SideItemTable, EverySideProductIsOrderedOnAtLeastTwoLevels) {
  for (std::string_view product : {"Cola", "Soup", "Leg", "Burger", "SaladBurger"}) {
    int levels = 0;
    for (int level = 2; level <= 10; ++level) {
      const auto items = levelcontent::OrderItems(level);
      levels += items[0].recipeName == product || items[1].recipeName == product;
    }
    EXPECT_GE(levels, 2) << product;
  }
}

}  // namespace
}  // namespace ovr::kitchen_test
