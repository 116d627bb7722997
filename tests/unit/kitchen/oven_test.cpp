// The ovens: the bake and burn chains in game seconds, taking a pizza out,
// throwing a burnt one away, and the tutorial level's rules.
#include <gtest/gtest.h>

#include "kitchen/cooking_bar.h"
#include "kitchen/tutorial/tutorial_things.h"
#include "kitchen_fixture.h"

namespace ovr::kitchen_test {
namespace {

constexpr double kBake = 5.2;   // 0.1 s + 51 steps of 0.1 s
constexpr double kBurn = 10.3;  // 0.1 s + 51 steps of 0.2 s
// The checks come in pairs, one this far ahead of a deadline and one on it, so an event is pinned
// to within 1 ms. A wider margin would let an early bake or burn pass.
constexpr double kJustBefore = 0.001;

std::string Sprite(Element* pizza) { return pizza->GetComponent<Image>()->sprite(); }

struct FrameRate {
  double fps;
};

class OvenTiming : public StationFixture, public ::testing::WithParamInterface<FrameRate> {};

// The pizza is sent at time 0, so the times given to AdvanceTo count from the start of the bake.
// Its last step falls at 5.2 s; the burn chain then starts afresh, with its first step at 5.3 s
// and its last at 5.2 + 10.3 = 15.5 s.
TEST_P(OvenTiming, BakedAfterFivePointTwoSecondsAndBurntTenPointThreeLater) {
  const double frame = 1.0 / GetParam().fps;
  SendChickenPizza();
  Element* pizza = Pizza(oven1, "ChickenPizza");
  EXPECT_EQ(Sprite(pizza), "pizza_Chicken_raw");
  EXPECT_FALSE(oven1.baking->GetComponent<Button>()->enabled());

  AdvanceTo(Us(kBake - kJustBefore), frame);
  EXPECT_FALSE(oven1.animator->GetBool("CanOpen"));
  EXPECT_FLOAT_EQ(Fill(oven1), 1.0f) << "full on the 51st step, baked on the 52nd";
  AdvanceTo(Us(kBake), frame);
  EXPECT_TRUE(oven1.animator->GetBool("CanOpen"));
  EXPECT_EQ(Sprite(pizza), "pizza_Chicken_baked");
  EXPECT_TRUE(oven1.baking->GetComponent<Button>()->enabled()) << "a baked pizza can be taken out";
  EXPECT_EQ(oven1.bake->CookingBar()->color(), Color::FromHex(0xffffff));

  // The bar now runs the other way: it is already empty at 15.499 s, yet the pizza burns only on
  // the step at 15.5 s.
  AdvanceTo(Us(kBake + kBurn - kJustBefore), frame);
  EXPECT_FALSE(oven1.bake->IsBurn);
  EXPECT_EQ(Fill(oven1), 0.0f);
  AdvanceTo(Us(kBake + kBurn), frame);
  EXPECT_TRUE(oven1.bake->IsBurn);
  EXPECT_EQ(Sprite(pizza), "pizza_Chicken_burnt");
  EXPECT_FALSE(oven1.baking->FindChild(cooking_bar::kFrame)->activeFlag());
}

// At 30 fps a 0.1 s step is exactly 3 frames, at 144 fps it is 14.4, so steps also fall between
// frames. Both rates must give the same times: rounding each of the 52 steps up to a whole frame
// would overshoot the 1 ms margin.
INSTANTIATE_TEST_SUITE_P(Ovens, OvenTiming, ::testing::Values(FrameRate{30}, FrameRate{144}),
                         [](const ::testing::TestParamInfo<FrameRate>& info) {
                           return std::to_string(static_cast<int>(info.param.fps)) + "fps";
                         });

struct GrillCase {
  int32_t upgrade;
  double baked;  // 0.1 s + 51 steps of 0.08 s or of 0.1 s
};

class GrillUpgrade : public StationFixture, public ::testing::WithParamInterface<GrillCase> {};

// An unknown saved value bakes at the normal speed rather than stalling.
TEST_P(GrillUpgrade, SetsTheBakingSpeed) {
  keys::GrillUpgrade.Set(world.store(), GetParam().upgrade);
  SendChickenPizza();
  AdvanceTo(Us(GetParam().baked - kJustBefore));
  EXPECT_FALSE(oven1.animator->GetBool("CanOpen"));
  AdvanceTo(Us(GetParam().baked));
  EXPECT_TRUE(oven1.animator->GetBool("CanOpen"));
}

// Value 1 shortens the step to 0.08 s: 0.1 + 51 x 0.08 = 4.18 s. Values 2 and -1 both expect the
// ordinary 5.2 s.
INSTANTIATE_TEST_SUITE_P(Ovens, GrillUpgrade,
                         ::testing::Values(GrillCase{1, 4.18}, GrillCase{2, kBake}, GrillCase{-1, kBake}));

TEST_F(StationFixture, TakingThePizzaOutStopsTheCountdown) {
  SendChickenPizza();
  // 8.2 s is 3 s into the countdown. By then 15 steps of 0.02 have left the bar near 0.7, so the
  // empty bar checked after the tap comes from opening the door, not from running out.
  AdvanceTo(Us(kBake + 3));
  Element* pizza = Pizza(oven1, "ChickenPizza");
  ASSERT_TRUE(Tap(oven1.baking));
  EXPECT_TRUE(oven1.animator->GetBool("Open"));
  EXPECT_FALSE(oven1.animator->GetBool("CanOpen"));
  EXPECT_FALSE(oven1.baking->activeFlag()) << "opening the door ends the bake";
  EXPECT_EQ(Fill(oven1), 0.0f);
  EXPECT_TRUE(pizza->activeFlag());
  EXPECT_TRUE(pizza->GetComponent<Button>()->enabled()) << "the pizza can now go to a serving place";
  EXPECT_EQ(level.forgets, 2);  // sent, then taken out

  // Burning was due 7.3 s from here, so 30 s is ample for a countdown that was not cancelled to
  // show itself.
  AdvanceBy(30);
  EXPECT_FALSE(oven1.bake->IsBurn);
  EXPECT_EQ(Sprite(pizza), "pizza_Chicken_baked");
  EXPECT_EQ(Fill(oven1), 0.0f);
}

TEST_F(StationFixture, ABurntPizzaIsHandedToTheDustbinWithTwoSeconds) {
  SendChickenPizza();
  AdvanceTo(Us(kBake + kBurn));
  Element* pizza = Pizza(oven1, "ChickenPizza");
  ASSERT_TRUE(Tap(oven1.baking));
  ASSERT_EQ(level.waits.size(), 1u);
  EXPECT_EQ(level.waits[0].first, pizza);
  EXPECT_EQ(level.waits[0].second, 2.0f);
  EXPECT_TRUE(oven1.animator->GetBool("Open")) << "open at once";
  EXPECT_FALSE(pizza->GetComponent<Button>()->enabled());
  // Until the dustbin hides it, the burnt pizza keeps the oven busy.
  SendChickenPizza();
  EXPECT_TRUE(Layer("Chicken")->activeFlag());
}

TEST_F(StationFixture, TwoOvensRunTheirOwnChains) {
  keys::OvenUpgrade.Set(world.store(), 1);
  SendChickenPizza();
  AdvanceTo(Us(1));
  SendChickenPizza();
  AdvanceTo(Us(kBake));
  EXPECT_TRUE(oven1.animator->GetBool("CanOpen"));
  EXPECT_FALSE(oven2.animator->GetBool("CanOpen"));
  AdvanceTo(Us(1 + kBake));
  EXPECT_TRUE(oven2.animator->GetBool("CanOpen"));
  // Oven 1 is opened at 6.2 s, before its own burn at 15.5 s. The last checks come at 16.5 s, when
  // oven 2 burns, so they would also catch a countdown in oven 1 that the tap had failed to stop.
  Tap(oven1.baking);
  AdvanceTo(Us(1 + kBake + kBurn));
  EXPECT_TRUE(oven2.bake->IsBurn);
  EXPECT_FALSE(oven1.bake->IsBurn);
}

// Level 1: the pizza never burns, and one second after each bake the
// tutorial moves on to its take-out step.
TEST_F(StationFixture, OnTheTutorialLevelThePizzaNeverBurns) {
  gm->currentLevel = 1;
  Element* tutorialRoot = world.CreateElement("Tutorial");
  auto& tutorial = tutorialRoot->AddComponent<TutorialThings>();
  for (int i = 0; i < 9; ++i) {
    tutorial.Buttons.emplace_back(world.CreateElement("Button" + std::to_string(i), tutorialRoot));
    tutorial.Buttons.back()->AddComponent<Button>();
    tutorial.hints.emplace_back(world.CreateElement("Hint" + std::to_string(i), tutorialRoot));
    tutorial.hints.back()->SetActive(false);
  }
  // A step of zero length advances no game time, so the bake still starts at time 0.
  world.Step(0);
  SendChickenPizza();

  AdvanceTo(Us(kBake + 1 - kJustBefore));
  EXPECT_TRUE(oven1.animator->GetBool("CanOpen"));
  EXPECT_FALSE(tutorial.hints[6]->activeFlag());
  AdvanceTo(Us(kBake + 1));
  EXPECT_TRUE(tutorial.hints[6]->activeFlag());
  EXPECT_TRUE(tutorial.Buttons[6]->GetComponent<Button>()->interactable());

  // A normal burn would come at 15.5 s; this runs on to 66.2 s.
  AdvanceBy(60);
  EXPECT_FALSE(oven1.bake->IsBurn);
  EXPECT_FLOAT_EQ(Fill(oven1), 0.98f) << "the countdown stops after its first step";
  EXPECT_EQ(Sprite(Pizza(oven1, "ChickenPizza")), "pizza_Chicken_baked");
}

}  // namespace
}  // namespace ovr::kitchen_test
