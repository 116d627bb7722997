// The side stations' first-time hints on the real level screen: one plate at
// a time while game time runs, any tap takes it away for good, and each plate
// stands beside its station without covering it.
#include "kitchen/tutorial/station_hints.h"

#include <gtest/gtest.h>

#include "core/progress_reset.h"
#include "kitchen/stations.h"
#include "platform/draw_list.h"
#include "sides_fixture.h"

namespace ovr::kitchen_test {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class StationHintsTest : public LevelFixture {
 protected:
  Element* Plate(const char* name) const { return Find(std::string("Kitchen/StationHints/") + name); }
  bool Shown(const char* name) const { return Plate(name)->activeInScene(); }
};

TEST_F(StationHintsTest, OnePlateAtATimeOnlyWhileTimeRunsAndAnyTapDismisses) {
  Enter(2, 5);
  gp->kitchenStations->Need("Cola");
  gp->kitchenStations->Need("Soup");
  world.Step(1.0 / 60);
  EXPECT_FALSE(Shown("HintDrinks")) << "the briefing stops the clock: no plate under it";

  world.clock().setTimeScale(1);
  world.Step(1.0 / 60);
  EXPECT_TRUE(Shown("HintDrinks"));
  EXPECT_FALSE(Shown("HintSoup")) << "the soup's waits for the drinks' to go";
  AdvanceBy(2);
  EXPECT_TRUE(Shown("HintDrinks")) << "a plate stays until a tap";
  EXPECT_EQ(world.clock().timeScale(), 1) << "and the game plays on under it";

  // A tap that reaches no button still takes the plate away.
  world.input().Tap({5, 5});
  world.Step(1.0 / 60);
  EXPECT_FALSE(Shown("HintDrinks"));
  EXPECT_EQ(keys::HintDrinks.Get(store()), 1);
  EXPECT_TRUE(Shown("HintSoup"));
  world.input().Tap({5, 5});
  world.Step(1.0 / 60);
  EXPECT_FALSE(Shown("HintSoup"));
  EXPECT_EQ(keys::HintSoup.Get(store()), 1);
  EXPECT_EQ(keys::HintGrill.Get(store()), 0) << "a station not shown keeps its hint";

  ResetProgress(world);
  for (const SavedKey& k : {keys::HintDrinks, keys::HintSoup}) EXPECT_FALSE(k.Exists(store())) << k.name;
}

TEST_F(StationHintsTest, EachPlateStandsBesideItsStation) {
  const struct {
    SavedKey seen;  // the plate is named like its key
    const char* recipe;
    const char* station;  // what the plate must leave uncovered, under the kitchen
  } cases[] = {
      {keys::HintDrinks, "Cola", "Machines/ColaMachine"}, {keys::HintSoup, "Soup", "Machines/SoupMachine"},
      {keys::HintGrill, "Burger", "BurgerStation/Grill"}, {keys::HintLeg, "Leg", "Machines/LegMachine"},
      {keys::HintSalad, "SaladBurger", "SaladBoard"},
  };
  for (const auto& c : cases) {
    const std::string name(c.seen.name);
    SCOPED_TRACE(name);
    EnterWithClockRunning(8, 5);
    const Rect canvas = WorldRect(*screen);
    for (const auto& other : cases) other.seen.Set(store(), other.seen.name == c.seen.name ? 0 : 1);
    gp->kitchenStations->Need(c.recipe);
    world.Step(1.0 / 60);
    ASSERT_TRUE(Shown(name.c_str()));
    const Rect plate = WorldRect(*Plate(name.c_str()));
    EXPECT_FALSE(Overlap(plate, WorldRect(*Find(std::string("Kitchen/") + c.station))));
    EXPECT_FALSE(Overlap(plate, WorldRect(*Find("Kitchen/PizzaThings")))) << "over the pizza table";
    EXPECT_GE(plate.x, canvas.x);
    EXPECT_LE(plate.x + plate.w, canvas.x + canvas.w);
    EXPECT_GE(plate.y, canvas.y);
  }
}

}  // namespace
}  // namespace ovr::kitchen_test
