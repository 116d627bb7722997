// The rewarded offer panel: its real-time countdown, running out, declining.
#include "ads/rewarded_inter_panel.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace ovr::ads_test {
namespace {

class Screen : public Component {};

class PanelTest : public AdsFixture {
 protected:
  PanelTest() {
    InitializeFully();
    owner = &world.CreateElement("Screen")->AddComponent<Screen>();
    panel = ads->RewardPanel.get();
    // Drops anything recorded during the set-up, so the tests see only shows that come from the
    // panel.
    service->shows.clear();
  }
  void Offer(bool noThanks) {
    ads->ShowRewardedInterStitialHandler(RewardAction(*owner, [this] { ++granted; }), "One more customer", noThanks);
    ASSERT_TRUE(panel->element().activeFlag());
  }
  std::string Line() { return panel->msg->text(); }

  Screen* owner = nullptr;
  RewardedInterPanel* panel = nullptr;
  int granted = 0;
};

TEST_F(PanelTest, CountsDownOnRealTimeWhilePausedThenShowsTheRewardedInterstitial) {
  // With game time stopped, only a countdown on real time can advance.
  world.clock().setTimeScale(0);
  Offer(true);
  // Reads 5 at once and 1 after four seconds. The run in the last round completes the fifth
  // second, and the ad is shown then, not earlier.
  for (int shown = 5; shown >= 1; --shown) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(Line(), "Ads Starting in " + std::to_string(shown) + " sec");
    EXPECT_EQ(panel->secondsLeft(), shown);
    EXPECT_TRUE(service->shows.empty());
    Run(1.0);
  }
  EXPECT_EQ(service->shows, std::vector<AdFormat>{AdFormat::RewardedInterstitial});
  EXPECT_FALSE(panel->element().activeFlag());
  // The count is already back at its start when the panel closes.
  EXPECT_EQ(panel->secondsLeft(), 5);
  service->lastEvents.earnedReward();
  Run(kFrame);
  EXPECT_EQ(granted, 1) << "the panel passed on the reward it was given";
}

TEST_F(PanelTest, DecliningStopsTheCountAndAsksForAnInterstitialOnlyWithItsFlag) {
  for (bool noThanks : {false, true}) {
    SCOPED_TRACE(noThanks);
    service->shows.clear();
    Offer(noThanks);
    Run(2.0);
    // Two of the five seconds have passed, so declining interrupts a running countdown.
    EXPECT_EQ(panel->secondsLeft(), 3);
    panel->Nothanks();
    EXPECT_FALSE(panel->element().activeFlag());
    EXPECT_EQ(panel->secondsLeft(), 5);
    EXPECT_EQ(service->shows, noThanks ? std::vector<AdFormat>{AdFormat::Interstitial} : std::vector<AdFormat>{});
    // Longer than a full countdown, so one that was still running would end here, use up the
    // rewarded interstitial and cause a second load. The count of 1 is the load made during
    // initialisation.
    Run(6.0);
    EXPECT_EQ(service->CountLoads(AdFormat::RewardedInterstitial), 1) << "the countdown ended with the panel";
    if (noThanks) service->lastEvents.closed();
    Run(0.1);
  }
  Offer(true);
  EXPECT_EQ(Line(), "Ads Starting in 5 sec") << "the next showing starts at 5 again";
}

}  // namespace
}  // namespace ovr::ads_test
