// The ads facade: registration, the load sequence, the show conditions, the
// consent passed through, the banner once per run, rewards and the app-open
// rule on the return to the foreground.
#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace ovr::ads_test {
namespace {

TEST_F(AdsFixture, RegistersOnceAndSurvivesASceneLoad) {
  ASSERT_NE(ads, nullptr);
  // Scene 3 builds a second facade with the same BuildAdsFacade, so the newcomer meets an instance
  // that is already registered. The checks below need both outcomes: the old pointer is still the
  // instance, and exactly one component is left.
  world.RegisterScene(3, SceneDef{"Other", [](World& w, Element& stage) { BuildAdsFacade(w, stage); }});
  world.LoadScene(3);
  world.Settle();
  EXPECT_EQ(AdsManagerWrapper::Instance(), ads) << "the first facade stays registered";
  EXPECT_EQ(world.ComponentsOfType<AdsManagerWrapper>().size(), 1u) << "the second one destroyed its element";
  EXPECT_TRUE(facadeElement->keptAcrossLoads());
}

TEST_F(AdsFixture, ShowsAreIgnoredUntilTheLoadSequenceHasRun) {
  ads->ShowInterstitial();  // before initialize
  ads->initialize(true);
  EXPECT_TRUE(LogHas("Init Called"));
  service->CompleteInit();
  Run(0.1);
  EXPECT_TRUE(LogHas("Adapter: SlowAdapter not ready."));
  EXPECT_EQ(service->CountLoads(AdFormat::Interstitial), 1);
  ads->ShowInterstitial();  // during the 0.6 s sequence: the interstitial is ready but the facade is not
  Run(0.45);
  EXPECT_FALSE(ads->InitSucceded);
  // At about 0.55 s the rewarded interstitial has been asked for and the app-open ad has not,
  // which pins the order of the last two loads as well as their timing.
  EXPECT_EQ(service->CountLoads(AdFormat::RewardedInterstitial), 1);
  EXPECT_EQ(service->CountLoads(AdFormat::AppOpen), 0);
  EXPECT_TRUE(service->shows.empty());
  Run(0.1);
  ASSERT_TRUE(ads->InitSucceded);
  EXPECT_EQ(service->CountLoads(AdFormat::AppOpen), 1);
  ads->ShowInterstitial();
  // Comparing the whole list, not just its last entry, also proves that the two earlier calls were
  // dropped and not kept for later: a queued one would make this list longer.
  EXPECT_EQ(service->shows, std::vector<AdFormat>{AdFormat::Interstitial});
  EXPECT_TRUE(ads->AdShown);
}

// The component's own answer and the facade's answer differ for a while: after 0.4 s the video is
// loaded but the sequence is still running. The further 0.3 s passes the 0.6 s mark, and only then
// may the facade report it.
TEST_F(AdsFixture, RewardedVideoIsUnavailableBeforeInitialisationWhateverItsComponentHolds) {
  ads->initialize(true);
  service->CompleteInit();
  Run(0.4);  // the rewarded video loaded at 0.2 s
  ASSERT_TRUE(ads->_rewarded->IsAdAvailable());
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  Run(0.3);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(AdsFixture, ReportsTheSavedConsentAnswerAndSendsItWithEveryRequest) {
  struct Case {
    int saved;
    bool passed;
    bool reported;
  };
  // Each saved answer is paired with both values of the argument. Saved 0 with true passed must
  // still report false, and saved 1 with false passed must report true, so the argument to
  // initialize has no say in the result.
  for (Case c : {Case{0, true, false}, Case{0, false, false}, Case{1, false, true}, Case{1, true, true}}) {
    SCOPED_TRACE("saved " + std::to_string(c.saved) + ", passed " + std::to_string(c.passed));
    World w;
    auto owned = std::make_unique<ScriptedAdService>(w);
    ScriptedAdService& s = *owned;
    w.SetAdService(std::move(owned));
    w.BuildFromPrefab([](World& ww, Element& parent) { return BuildAdsFacade(ww, parent); });
    w.Settle();
    // The answer has to be in the store before initialize runs, because the consent reported
    // during initialisation is taken from there.
    keys::userConsent.Set(w.store(), c.saved);
    AdsManagerWrapper::Instance()->initialize(c.passed);
    s.CompleteInit();
    // Sixty frames make one second, enough for the 0.6 s sequence, so the loop over the loads
    // covers the requests of the full sequence and not just the first one.
    for (int i = 0; i < 60; ++i) w.Step(kFrame);
    EXPECT_EQ(s.consents, std::vector<bool>{c.reported});
    ASSERT_FALSE(s.loads.empty());
    for (const auto& load : s.loads) EXPECT_EQ(load.userConsent, c.reported);
  }
}

// After the player withdraws consent no ad asked for with the old answer is
// shown: each loaded one, the one on its way and the banner are asked for
// again; a format that never loaded is left to its own load.
TEST_F(AdsFixture, AChangedConsentReloadsEveryAdWithTheNewAnswer) {
  keys::userConsent.Set(world.store(), 1);
  ads->ShowBanner(BannerPosition::Bottom, BannerSize::FullWidthAdaptive());
  InitializeFully(true);
  ads->ShowInterstitial();
  service->lastEvents.closed();  // its next load is on its way
  // Taken after the close, so that only requests recorded from here on are compared with the
  // expected list.
  const std::size_t before = service->loads.size();

  keys::userConsent.Set(world.store(), 0);
  ads->ReloadForConsent();
  Run(0.1);
  std::vector<AdFormat> asked;
  for (std::size_t i = before; i < service->loads.size(); ++i) {
    asked.push_back(service->loads[i].format);
    EXPECT_FALSE(service->loads[i].userConsent) << AdFormatName(service->loads[i].format);
  }
  // Order matters in this comparison, and so does the number of entries. CreateBanner records
  // AdFormat::Banner for whichever banner asks, so reloading a banner that was never requested
  // would show up as a second Banner entry.
  const std::vector<AdFormat> expected = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                          AdFormat::AppOpen, AdFormat::Banner};
  EXPECT_EQ(asked, expected);

  service->shownConsents.clear();
  ads->ShowInterstitial();
  service->lastEvents.closed();
  ads->ShowRewardedVideo(RewardAction{});
  ads->ShowAppOpen();
  // One entry per show: interstitial, rewarded video, app-open. The comparison therefore fails if
  // one of the three did not show, as well as if one was requested under the old answer.
  EXPECT_EQ(service->shownConsents, std::vector<bool>(3, false)) << "an ad of the old answer was shown";
}

TEST_F(AdsFixture, TestDevicesAreConfiguredOnlyWhenThereAreSome) {
  ads->initialize(true);
  EXPECT_TRUE(service->testDevices.empty());
  // SetTestDeviceIds appends one list per call. A single list after two initialize calls means
  // that the first, made with no ids, did not reach the service at all.
  ads->testDeviceIds = {"device-a", "device-b"};
  ads->initialize(true);
  ASSERT_EQ(service->testDevices.size(), 1u);
  EXPECT_EQ(service->testDevices[0].size(), 2u);
}

TEST_F(AdsFixture, BottomBannerIsRequestedOnceAndWithoutWaitingForInitialisation) {
  ads->ShowBanner(BannerPosition::Bottom, BannerSize::FullWidthAdaptive());
  ads->ShowBanner(BannerPosition::Bottom, BannerSize::FullWidthAdaptive());  // a second start screen
  // CreateBanner records the request as it is called, so the count can be read without stepping
  // the world.
  EXPECT_EQ(service->CountLoads(AdFormat::Banner), 1);
  EXPECT_TRUE(ads->_banner->hasBannerView());
  ads->HideBanner();  // needs the initialisation
  EXPECT_TRUE(ads->_banner->hasBannerView());
  InitializeFully();
  ads->HideBanner();
  EXPECT_FALSE(ads->_banner->hasBannerView());
  EXPECT_TRUE(ads->_banner->hideRequested());
}

TEST_F(AdsFixture, FailedLoadsWalkTheThreeIdentifiersThenStopUntilTheNextLoad) {
  ads->_inter->adUnitIds = {"a", "b", "c"};
  // Set before the initialisation because the service reads fill when a load is requested, not
  // when it answers. InitializeFully still asserts success, so the sequence has to finish even
  // when nothing is filled.
  service->fill = false;
  InitializeFully();
  Run(0.1);
  std::vector<std::string> tried;
  for (const auto& l : service->loads)
    if (l.format == AdFormat::Interstitial) tried.push_back(l.unitId);
  EXPECT_EQ(tried, (std::vector<std::string>{"a", "b", "c"}));
  // After \"c\" fails the index is back at 0, so a later load begins with \"a\" again. The exact
  // list above shows that the walk does not start over by itself.
  EXPECT_EQ(ads->_inter->index(), 0);
  EXPECT_TRUE(LogHas("interstitial ad failed to load with every id"));
}

TEST_F(AdsFixture, ClosedAdLoadsAgainFromTheFirstIdentifier) {
  InitializeFully();
  ads->ShowInterstitial();
  const int before = service->CountLoads(AdFormat::Interstitial);
  service->lastEvents.closed();
  Run(0.05);
  EXPECT_EQ(service->CountLoads(AdFormat::Interstitial), before + 1);
  // The newest request of all must be this reload, made with the first identifier.
  EXPECT_EQ(service->loads.back().unitId, ads->_inter->adUnitIds[0]);
  EXPECT_TRUE(ads->_inter->IsAdAvailable());
}

// A component standing for the screen that offers the reward.
class RewardScreen : public Component {};

TEST_F(AdsFixture, RewardRunsOnceOnTheNextStepAndNeverForAGoneScreen) {
  InitializeFully();
  Element* screen = world.CreateElement("Screen");
  auto& owner = screen->AddComponent<RewardScreen>();
  int granted = 0;
  ads->ShowRewardedVideo(RewardAction(owner, [&] { ++granted; }));
  ASSERT_EQ(service->shows, std::vector<AdFormat>{AdFormat::Rewarded});
  // A copy keeps the reports below tied to the first video, since lastEvents is overwritten by the
  // next show.
  FullScreenEvents events = service->lastEvents;
  events.earnedReward();
  EXPECT_EQ(granted, 0) << "delivered on the main thread's next step, not inside the report";
  Run(kFrame);
  EXPECT_EQ(granted, 1);
  events.earnedReward();  // a repeated report for the same video
  Run(0.1);
  EXPECT_EQ(granted, 1);

  // The screen is gone by the time the next video is watched through.
  events.closed();
  // A scripted ad can be shown once only. Closing it starts another load, and these steps let the
  // answer arrive so that a second video is available.
  Run(0.1);
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo(RewardAction(owner, [&] { ++granted; }));
  // The element is destroyed after the show and before the report, so the action outlives its
  // owner. The callback must not run then: granted stays at 1 and the log records the drop.
  world.Destroy(screen);
  service->lastEvents.earnedReward();
  Run(0.1);
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(LogHas("reward dropped"));
}

TEST_F(AdsFixture, RewardedInterstitialGoesThroughTheOfferPanelOrFallsBackToAnInterstitial) {
  InitializeFully();
  Element* screen = world.CreateElement("Screen");
  auto& owner = screen->AddComponent<RewardScreen>();
  ads->ShowRewardedInterStitialHandler(RewardAction(owner, [] {}), "Get 20 coins", true);
  RewardedInterPanel* panel = ads->RewardPanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->element().activeFlag());
  EXPECT_EQ(panel->RewardMsg->text(), "Get 20 coins");
  EXPECT_TRUE(panel->NothankAd);
  EXPECT_TRUE(service->shows.empty());

  panel->element().SetActive(false);
  // From here on loads fail, while ads loaded earlier stay usable. Using up the rewarded
  // interstitial thus leaves none to offer, yet the interstitial needed for the fallback is still
  // held.
  service->fill = false;
  ads->_rewardInter->LoadAd();                                // nothing: it holds an ad still
  ads->ShowRewardedInterStitial(RewardAction(owner, [] {}));  // uses it up
  // Forgets the rewarded interstitial just used up, leaving only what the two offers below ask
  // for.
  service->shows.clear();
  ads->ShowRewardedInterStitialHandler(RewardAction(owner, [] {}), "Get 20 coins", false);
  EXPECT_FALSE(panel->element().activeFlag());
  EXPECT_TRUE(service->shows.empty()) << "declined offer without its flag asks for nothing";
  ads->ShowRewardedInterStitialHandler(RewardAction(owner, [] {}), "Get 20 coins", true);
  EXPECT_EQ(service->shows, std::vector<AdFormat>{AdFormat::Interstitial});
}

TEST_F(AdsFixture, AppOpenOnReturnToTheForeground) {
  struct Step {
    const char* what;
    double waitBefore;
    bool showInterstitialFirst;
    bool expectAppOpen;
  };
  InitializeFully();
  // The waits are chosen so that one rule decides each step. The third return comes about 35 s
  // after the first app-open ad, past the 30 s limit, so only the interstitial can hold it back.
  // The fourth comes about a second later and shows, which also proves that a suppressed return
  // does not restart the 30 s.
  const Step steps[] = {
      {"first return", 0, false, true},
      {"again within 30 s", 10, false, false},
      {"return from the game's own interstitial", 25, true, false},
      {"more than 30 s after the last one", 1, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Run(s.waitBefore);
    if (s.showInterstitialFirst) {
      ads->ShowInterstitial();
      ASSERT_TRUE(ads->AdShown);
    }
    // Cleared after the interstitial's own show, so that the count below sees only what the return
    // itself caused.
    service->shows.clear();
    world.SetApplicationFocus(false);
    world.SetApplicationFocus(true);
    const bool shown = std::count(service->shows.begin(), service->shows.end(), AdFormat::AppOpen) == 1;
    EXPECT_EQ(shown, s.expectAppOpen);
    EXPECT_FALSE(ads->AdShown) << "cleared on every return";
    // The shown ad cannot be shown again, so the last step depends on the new load that follows
    // this close and is answered during the run below.
    if (shown) service->lastEvents.closed();
    Run(0.1);
  }
}

TEST_F(AdsFixture, AppOpenWaitsForTheInitialisation) {
  world.SetApplicationFocus(false);
  world.SetApplicationFocus(true);
  EXPECT_TRUE(service->shows.empty());
}

}  // namespace
}  // namespace ovr::ads_test
