// Earnings, tips and the star bar.
#include <gtest/gtest.h>

#include "kitchen_fixture.h"

namespace ovr::kitchen_test {
namespace {

// Credits orders straight to the level screen, without playing them, and checks the two coin
// labels, the progress bar and the stars. A credit adds the order's value to the earnings and its
// tip, patience x 50 x tip value, to the reward label. The bar grows by value plus tip divided by
// the star target, so the target label must be set before the first credit.
class EarningsTest : public LevelFixture {
 protected:
  EarningsTest() { EnterWithClockRunning(2); }

  // Credits one order of `value` coins completed at patience `p`.
  void Credit(int value, float p) {
    Props(0)->recipeValue = value;
    gp->IncreaseProgressBar_SetStars(Customer(0), p);
  }
  float Bar() const { return gp->levelProgressBar->fillAmount(); }
  bool Star(int k) const { return (k == 1 ? gp->starOne : k == 2 ? gp->starTwo : gp->starThree)->activeFlag(); }
};

// The tip is 0.5 x 50 = 25, and the bar gets (20 + 25) / 100 = 0.45, past the first star's 0.3 but
// short of the second's 0.6. The 7 and 3 already on the labels don't count towards the bar.
TEST_F(EarningsTest, TheWorkedExample) {
  gp->targetCoinsForStars->setText("100");
  gp->EarnedCoins->setText("7");
  gp->rewardCoins->setText("3");
  Credit(20, 0.5f);
  EXPECT_EQ(Label(gp->rewardCoins), 3 + 25);
  EXPECT_EQ(Label(gp->EarnedCoins), 7 + 20) << "earnings never include tips";
  EXPECT_FLOAT_EQ(gp->levelProgressBarValue, 0.45f);
  EXPECT_FLOAT_EQ(Bar(), 0.45f);
  EXPECT_TRUE(Star(1));
  EXPECT_FALSE(Star(2));
}

struct TipCase {
  float tipValue, p;
  int paid;
};

class TipRounding : public EarningsTest, public ::testing::WithParamInterface<TipCase> {};

// 2.5 is paid as 2 and 3.5 as 4, while 0.998 x 50 x 0.2 = 9.98 is paid as 10. The bar keeps the
// fraction: the first case gives (2.5 + 10) / 1000 = 0.0125.
TEST_P(TipRounding, HalvesGoToTheEvenCoin) {
  gm->tipValue = GetParam().tipValue;
  gp->targetCoinsForStars->setText("1000");
  Credit(10, GetParam().p);
  EXPECT_EQ(Label(gp->rewardCoins), GetParam().paid);
  // The bar counts the unrounded tip.
  EXPECT_FLOAT_EQ(Bar(), (GetParam().p * 50 * GetParam().tipValue + 10) / 1000);
}

INSTANTIATE_TEST_SUITE_P(Earnings, TipRounding,
                         ::testing::Values(TipCase{1, 0.05f, 2},  // 2.5
                                           TipCase{1, 0.07f, 4},  // 3.5
                                           TipCase{0.2f, 0.998f, 10}, TipCase{1, 0, 0}));

struct StarCase {
  const char* label;
  const char* target;
  std::vector<int> values;  // one credit each, at patience 0
  bool one, two, three;
};

class StarMarks : public EarningsTest, public ::testing::WithParamInterface<StarCase> {};

// Patience 0 pays no tip, so the bar is just the sum of the values over the target.
TEST_P(StarMarks, ShowAtTheirThresholds) {
  const StarCase& c = GetParam();
  gp->targetCoinsForStars->setText(c.target);
  for (int v : c.values) Credit(v, 0);
  EXPECT_EQ(Star(1), c.one);
  EXPECT_EQ(Star(2), c.two);
  EXPECT_EQ(Star(3), c.three);
}

// In the last case the bar goes from 0.1 to 1 in a single credit, which must show all three stars
// together. The labels become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Earnings, StarMarks,
                         ::testing::Values(StarCase{"ExactlyThreeTenths", "10", {3}, true, false, false},
                                           // 30 x (1/100 in single precision) lands just below 0.3.
                                           StarCase{"JustBelowThreeTenths", "100", {30}, false, false, false},
                                           StarCase{"ExactlySixTenths", "5", {3}, true, true, false},
                                           // The bar's 0.9 in single precision is below 0.9 in double precision.
                                           StarCase{"SinglePrecisionNineTenths", "100", {90}, true, true, false},
                                           StarCase{"AllAtOnce", "10", {1, 9}, true, true, true}),
                         [](const ::testing::TestParamInfo<StarCase>& info) { return info.param.label; });

// One credit is already worth (50 + 50) / 10 = 10 bars, so the fill is capped at 1 while both
// labels keep counting.
TEST_F(EarningsTest, AFullBarStaysFullWhileTheLabelsGrow) {
  gp->targetCoinsForStars->setText("10");
  Credit(50, 1);
  Credit(50, 1);
  EXPECT_EQ(Bar(), 1.0f);
  EXPECT_EQ(Label(gp->EarnedCoins), 100);
  EXPECT_EQ(Label(gp->rewardCoins), 100);
  EXPECT_TRUE(Star(3));
}

TEST_F(EarningsTest, ABadStarTargetLeavesTheBarButCreditsTheCoins) {
  for (const char* target : {"0", "lots"}) {
    gp->targetCoinsForStars->setText(target);
    // Empties the log first, so that the message found below comes from this target's credit.
    world.log().TakeRecent();
    Credit(20, 0.5f);
    EXPECT_EQ(Bar(), 0.0f) << target;
    EXPECT_FALSE(world.log().TakeRecent().empty()) << target;
  }
  // Both rounds are counted: 2 x 20 earned and 2 x 25 in tips.
  EXPECT_EQ(Label(gp->EarnedCoins), 40);
  EXPECT_EQ(Label(gp->rewardCoins), 50);
}

// The second argument is the delay in seconds before the star shows. Both routines run side by
// side, yet the sound list for the whole two seconds holds a single sparkle.
TEST_F(EarningsTest, StarRevealsSparkleOnce) {
  gp->StartRoutine(gp->ShowStar(gp->starOne.get(), 1));
  gp->StartRoutine(gp->ShowStar(gp->starTwo.get(), 2));
  AdvanceBy(1);
  EXPECT_TRUE(Star(1));
  EXPECT_FALSE(Star(2));
  AdvanceBy(1);
  EXPECT_TRUE(Star(2));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sparkle"});
}

}  // namespace
}  // namespace ovr::kitchen_test
