// The level end's ads through the game's ads facade on the simulated
// network: the narrow-fail offer's video brings the extra customer, a video
// skipped leaves the player on the offer, the first pause shows an
// interstitial.
#include <gmock/gmock.h>

#include "ads/ads_manager_wrapper.h"
#include "content/ads/ads_facade.h"
#include "unit/support/level_fixture.h"

namespace ovr::test_support {
namespace {

using ::testing::Contains;
using ::testing::Not;

class LevelAdsTest : public LevelFixture {
 protected:
  LevelAdsTest() {
    world.BuildFromPrefab([](World& w, Element& parent) { return BuildAdsFacade(w, parent); });
    world.Settle();
    AdsManagerWrapper::Instance()->initialize(true);
    Frames(2);  // initialised, every format loaded
  }
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(1.0 / 60);
  }
  void TapPath(const std::string& path) {
    Element* e = world.Find(path);
    ASSERT_NE(e, nullptr) << path;
    ASSERT_TRUE(world.input().Click(*e)) << path;
    world.Settle();
  }
  // Level 3 with one customer, who walks away unserved: a narrow fail.
  void NarrowFail() {
    Enter(3, 1);
    Play();
    Advance(53.1, 30);
    ASSERT_TRUE(gp->levelFailExtraCustomerDialog->activeFlag());
    Frames(0.6);
  }
};

TEST_F(LevelAdsTest, AWatchedVideoBringsTheExtraCustomer) {
  NarrowFail();
  world.ads().TakeEvents();
  TapPath("Gameplay/Dialogs/ExtraCustomer/VideoBtn");
  Frames(5.2);  // the card counts down
  TapPath("AdCard/Close");
  Frames(0.1);
  EXPECT_THAT(world.ads().TakeEvents(), Contains("reward rewarded"));
  EXPECT_TRUE(gp->isExtraCustomer);
  EXPECT_FALSE(gp->levelFailExtraCustomerDialog->activeFlag());
  EXPECT_EQ(world.clock().timeScale(), 1);
  Frames(1.3);
  EXPECT_TRUE(gm->rightWindowEngaged);
}

TEST_F(LevelAdsTest, ASkippedVideoLeavesThePlayerOnTheOffer) {
  NarrowFail();
  TapPath("Gameplay/Dialogs/ExtraCustomer/VideoBtn");
  Frames(1);
  TapPath("AdCard/Skip");
  Frames(1);
  EXPECT_FALSE(gp->isExtraCustomer);
  EXPECT_TRUE(gp->levelFailExtraCustomerDialog->activeFlag());
  TapPath("Gameplay/Dialogs/ExtraCustomer/Close");
  EXPECT_TRUE(gp->levelFail->activeFlag());
  EXPECT_TRUE(gp->IsGameEnd);
}

TEST_F(LevelAdsTest, OnlyTheFirstPauseOfALevelShowsAnInterstitial) {
  Enter(3, 5);
  Play();
  world.ads().TakeEvents();
  gp->OnPause();
  Frames(0.1);
  EXPECT_THAT(world.ads().TakeEvents(), Contains("show interstitial"));
  Frames(5.2);
  TapPath("AdCard/Close");
  gp->OnResume();
  gp->OnPause();
  Frames(0.1);
  EXPECT_THAT(world.ads().TakeEvents(), Not(Contains("show interstitial")));
}

}  // namespace
}  // namespace ovr::test_support
