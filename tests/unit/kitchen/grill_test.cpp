// The burger station: patties cooking and burning in game seconds, the
// drawers, the plate queue, trays, toppings and the recipe a tray serves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kitchen/cooking_bar.h"
#include "sides_fixture.h"

namespace ovr::kitchen_test {
namespace {

using ::testing::ElementsAre;

constexpr double kCook = 5.2;   // 0.1 s + 51 steps of 0.1 s
constexpr double kBurn = 10.3;  // 0.1 s + 51 steps of 0.2 s
constexpr double kJustBefore = 0.001;

std::string Sprite(const Element* e) { return e->GetComponent<Image>()->sprite(); }
bool Tappable(const Element* e) { return e->GetComponent<Button>()->enabled(); }

class PattyTiming : public SidesFixture, public ::testing::WithParamInterface<double> {};

// No tray is ready, so the cooked patty cannot leave and burns on time.
TEST_P(PattyTiming, CookedAfterFivePointTwoSecondsAndBurntTenPointThreeLater) {
  const double frame = 1.0 / GetParam();
  gm->currentLevel = 1;  // the grill burns on the tutorial level too
  Open();
  const int64_t start = Now();
  auto at = [start](double seconds) { return start + Us(seconds); };
  ASSERT_TRUE(Tap(Drawer(burger.pattyDrawer)));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Tap"});
  EXPECT_EQ(Sprite(Patty(0)), "patty_raw");
  EXPECT_FALSE(Tappable(Patty(0)));

  AdvanceTo(at(kCook - kJustBefore), frame);
  EXPECT_FALSE(Tappable(Patty(0)));
  AdvanceTo(at(kCook), frame);
  EXPECT_TRUE(Tappable(Patty(0)));
  EXPECT_EQ(Sprite(Patty(0)), "patty_cooked");
  EXPECT_EQ(Cooking(0)->CookingBar()->sprite(), "oven_burn_fill");
  EXPECT_TRUE(Tap(Patty(0)));
  EXPECT_TRUE(Patty(0)->activeFlag()) << "no tray is ready: the patty stays";
  EXPECT_TRUE(Sounds().empty());

  AdvanceTo(at(kCook + kBurn - kJustBefore), frame);
  EXPECT_FALSE(Cooking(0)->IsBurn);
  AdvanceTo(at(kCook + kBurn), frame);
  EXPECT_TRUE(Cooking(0)->IsBurn);
  EXPECT_EQ(Sprite(Patty(0)), "patty_burnt");
  EXPECT_FLOAT_EQ(Cooking(0)->CookingBar()->fillAmount(), 1.0f) << "ready for the next patty";
  EXPECT_FALSE(Patty(0)->FindChild(cooking_bar::kFrame)->activeFlag());
}

INSTANTIATE_TEST_SUITE_P(Grill, PattyTiming, ::testing::Values(30.0, 144.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "fps"; });

TEST_F(SidesFixture, GrillUpgradeSetsTheCookingSpeed) {
  struct Case {
    int32_t upgrade;
    double cooked;
  };
  // Every value other than 0 and 1 is the fastest speed, a negative one too.
  for (const Case c : {Case{1, 4.18}, Case{2, 2.65}, Case{7, 2.65}, Case{-1, 2.65}, Case{INT32_MIN, 2.65}}) {
    SCOPED_TRACE(c.upgrade);
    keys::GrillUpgrade.Set(world.store(), c.upgrade);
    Open();
    const int64_t start = Now();
    Tap(Drawer(burger.pattyDrawer));
    AdvanceTo(start + Us(c.cooked - kJustBefore));
    EXPECT_FALSE(Tappable(Patty(0)));
    AdvanceTo(start + Us(c.cooked));
    EXPECT_TRUE(Tappable(Patty(0)));
    // Burnt and thrown away, for the next case.
    AdvanceBy(kBurn);
    Tap(Patty(0));
  }
}

TEST_F(SidesFixture, ThePattyDrawerStopsAtTheSavedNumberOfBurnerPlaces) {
  Open();
  Tap(Drawer(burger.pattyDrawer));
  Tap(Drawer(burger.pattyDrawer));
  EXPECT_EQ(OnGrill(), 2);
  Sounds();
  Tap(Drawer(burger.pattyDrawer));
  EXPECT_EQ(OnGrill(), 2);
  EXPECT_TRUE(Sounds().empty()) << "the third tap does nothing";
}

TEST_F(SidesFixture, OneUsableBurnerPlaceKeepsTheOtherLocked) {
  keys::PattyOnBurner.Set(world.store(), 1);
  keys::B_or_BOnTray.Set(world.store(), 1);
  Open();
  EXPECT_FALSE(burger.station->FindChild("BurnerLock1")->activeFlag());
  EXPECT_TRUE(burger.station->FindChild("BurnerLock2")->activeFlag());
  EXPECT_TRUE(Has(Tray(2), burger::kLock));
  Tap(Drawer(burger.pattyDrawer));
  Tap(Drawer(burger.pattyDrawer));
  EXPECT_EQ(OnGrill(), 1);
  EXPECT_FALSE(Patty(1)->activeFlag());
  // A locked tray takes no bun, and tapping it does nothing.
  Tap(Drawer(burger.bunDrawer));
  Tap(Drawer(burger.bunDrawer));
  EXPECT_FALSE(Has(Tray(2), burger::kBun));
  EXPECT_THAT(Queue(), ElementsAre(1, 0, 0));
}

TEST_F(SidesFixture, BunAndBreadFillTheFirstFreeTrayAndQueueIt) {
  Open();
  Tap(Drawer(burger.bunDrawer));
  EXPECT_TRUE(Has(Tray(1), burger::kBun));
  EXPECT_TRUE(Has(Tray(1), burger::kBunTop));
  EXPECT_FALSE(Has(Tray(1), burger::kBread));
  Tap(Drawer(burger.breadDrawer));
  EXPECT_TRUE(Has(Tray(2), burger::kBread)) << "the tray with a bun is skipped";
  EXPECT_FALSE(Has(Tray(2), burger::kBun));
  EXPECT_THAT(Queue(), ElementsAre(1, 2, 0));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Tap", "Tap"}));
  Tap(Drawer(burger.bunDrawer));
  EXPECT_TRUE(Sounds().empty()) << "no free tray";
}

// Tray Two is queued before tray One: the cooked patty goes to Two.
TEST_F(SidesFixture, ACookedPattyGoesToTheOldestQueuedTrayWaitingForOne) {
  Open();
  Tap(Drawer(burger.bunDrawer));
  Tap(Drawer(burger.breadDrawer));
  Tray(1)->GetComponent<BurgerTray>()->Empty();  // tray One is emptied and refilled

  Tap(Drawer(burger.bunDrawer));
  ASSERT_THAT(Queue(), ElementsAre(2, 1, 0));

  Tap(Drawer(burger.pattyDrawer));
  Tap(Drawer(burger.pattyDrawer));
  AdvanceBy(kCook);
  Sounds();
  ASSERT_TRUE(Tap(Patty(1)));
  EXPECT_TRUE(Has(Tray(2), burger::kPatty));
  EXPECT_FALSE(Has(Tray(1), burger::kPatty));
  EXPECT_FALSE(Patty(1)->activeFlag()) << "its burner place is free again";
  EXPECT_EQ(OnGrill(), 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Tap"});
  EXPECT_FLOAT_EQ(Cooking(1)->CookingBar()->fillAmount(), 1.0f);
  // The next goes to tray One; a third patty would find no tray.
  Tap(Patty(0));
  EXPECT_TRUE(Has(Tray(1), burger::kPatty));
  EXPECT_EQ(OnGrill(), 0);
  // The countdown of a taken patty is over: showing it again cooks afresh.
  AdvanceBy(kBurn + 1);
  Tap(Drawer(burger.pattyDrawer));
  EXPECT_FALSE(Cooking(0)->IsBurn);
  EXPECT_EQ(Sprite(Patty(0)), "patty_raw");
}

TEST_F(SidesFixture, ABurntPattyGoesToTheDustbinAtOnceAndFreesItsPlace) {
  Open();
  Tap(Drawer(burger.bunDrawer));  // a tray waits: it must not matter
  Tap(Drawer(burger.pattyDrawer));
  AdvanceBy(kCook + kBurn);
  ASSERT_TRUE(Cooking(0)->IsBurn);
  Sounds();
  ASSERT_TRUE(Tap(Patty(0)));
  EXPECT_FALSE(Patty(0)->activeFlag());
  EXPECT_EQ(level.dustbins, 1);
  EXPECT_EQ(OnGrill(), 0);
  EXPECT_FALSE(Has(Tray(1), burger::kPatty)) << "a burnt patty never reaches a tray";
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Tap"});
  Tap(Drawer(burger.pattyDrawer));
  EXPECT_TRUE(Patty(0)->activeFlag()) << "the place takes a new patty";
}

// The level start zeroes the counter while patties are on the grill: taking
// them off later must not drive it below zero, nor let it pass the places.
TEST_F(SidesFixture, TheGrillCounterStaysWithinItsBounds) {
  keys::PattyOnBurner.Set(world.store(), 5);  // more than the grill's two places
  Open();
  for (int i = 0; i < 4; ++i) Tap(Drawer(burger.pattyDrawer));
  EXPECT_EQ(OnGrill(), 2);
  gm->currentPattyOnBurner = 0;
  AdvanceBy(kCook + kBurn);
  Tap(Patty(0));
  Tap(Patty(1));
  EXPECT_EQ(OnGrill(), 0);
}

TEST_F(SidesFixture, ToppingsGoOnceOnTheOldestTrayWithAPattyOnBunOrBread) {
  Open();
  Tap(Drawer(burger.bunDrawer));
  Tap(Drawer(burger.breadDrawer));
  Tap(burger.saladBoard);
  EXPECT_FALSE(Has(Tray(1), burger::kSalad)) << "no tray has a patty";
  EXPECT_EQ(Sounds().size(), 2u);  // the two drawers only

  // Tray Two gets the patty: it takes the salad although tray One is older.
  Tray(2)->FindChild(burger::kPatty)->SetActive(true);
  Tap(burger.saladBoard);
  EXPECT_TRUE(Has(Tray(2), burger::kSalad));
  EXPECT_FALSE(Has(Tray(1), burger::kSalad));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Tap"});
  Tap(burger.saladBoard);
  EXPECT_TRUE(Sounds().empty()) << "never twice on one tray";

  Tray(1)->FindChild(burger::kPatty)->SetActive(true);
  Tap(burger.saladBoard);
  EXPECT_TRUE(Has(Tray(1), burger::kSalad));
}

TEST_F(SidesFixture, ATrayServesTheBurgerItHolds) {
  struct Case {
    std::vector<const char*> shown;
    std::string recipe;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{burger::kBun, burger::kBunTop}, ""},
      {{burger::kPatty}, ""},
      {{burger::kPatty, burger::kSalad}, ""},
      {{burger::kBun, burger::kBunTop, burger::kPatty}, "Burger"},
      {{burger::kBread, burger::kPatty}, "Burger"},
      {{burger::kBun, burger::kPatty, burger::kSalad}, "SaladBurger"},
      {{burger::kBread, burger::kPatty, burger::kSalad}, "SaladBurger"},
  };
  Open();
  auto* tray = Tray(1)->GetComponent<BurgerTray>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe + " from " + std::to_string(c.shown.size()) + " parts");
    for (const char* part : c.shown) Tray(1)->FindChild(part)->SetActive(true);
    tray->RefreshRecipe();
    EXPECT_EQ(Tray(1)->GetComponent<MyRecipe>()->myRecipe, c.recipe);
    tray->Empty();
    EXPECT_EQ(Tray(1)->GetComponent<MyRecipe>()->myRecipe, "");
    EXPECT_TRUE(Tray(1)->activeFlag()) << "an emptied tray stays on the counter";
    EXPECT_THAT(Queue(), ElementsAre(0, 0, 0));
  }
}

}  // namespace
}  // namespace ovr::kitchen_test
