// The built-in simulated ad network under the real facade: cards with a
// countdown and a close button, rewards only when watched through, the game
// standing still under a card, fill rate, "off", banners.
#include <gtest/gtest.h>

#include "ads/ads_manager_wrapper.h"
#include "content/ads/ads_facade.h"
#include "core/saved_keys.h"
#include "platform/ad_service_simulated.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "unit/support/outcome_check.h"

namespace ovr {
namespace {

// One frame at 60 Hz. Run turns seconds into steps of this length, so 0.1 s is 6 frames.
constexpr double kFrame = 1.0 / 60;

// Plays the game's part behind a card. It counts the runs of a delayed operation and records the
// pause notices it gets, in order, so a test can see whether the game stood still.
class Screen : public Component {
 public:
  Screen() {
    // Registered under a name because CallLater is given the name "Tick", not a function.
    RegisterOperation("Tick", [this] { ++ticks; });
  }
  void OnPauseChanged(bool paused) override { pauses.push_back(paused); }
  int ticks = 0;
  std::vector<bool> pauses;
};

class SimulatedNetwork : public ::testing::Test {
 protected:
  SimulatedNetwork() {
    // A load takes 0.1 s and a rewarded card counts down from 3, which keeps the runs below short
    // and their frame counts known.
    EXPECT_TRUE(test::Done(world.settings().Set(setting::kAdLoadDelay, "0.1")));
    EXPECT_TRUE(test::Done(world.settings().Set(setting::kAdCardSeconds, "3")));
    world.BuildFromPrefab([](World& w, Element& parent) { return BuildAdsFacade(w, parent); });
    world.Settle();
    ads = AdsManagerWrapper::Instance();
    Element* e = world.CreateElement("Screen");
    // The Button is what Tap("Screen") clicks, to tell whether input reaches the game.
    e->AddComponent<Button>();
    screen = &e->AddComponent<Screen>();
    world.Settle();
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.6 / (1/60) may come out just under 36, and plain
    // truncation would then drop a frame.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  void InitializeFully() {
    ads->initialize(true);
    Run(1.0);  // 0.1 s to complete, 0.6 s of sequence, the last load's 0.1 s
    ASSERT_TRUE(ads->InitSucceded);
  }
  // Taking the events also empties the log, so a second call returns just what happened since the
  // first.
  std::vector<std::string> Events() { return world.ads().TakeEvents(); }
  Element* Card() { return world.Find(SimulatedAdService::kCardName); }
  // False when nothing is found at the path or the click is not taken. The world settles before
  // the return, so a card closed by the tap is already gone when the test looks.
  bool Tap(const std::string& path) {
    Element* e = world.Find(path);
    bool ok = e && world.input().Click(*e);
    world.Settle();
    return ok;
  }

  World world;
  AdsManagerWrapper* ads = nullptr;
  Screen* screen = nullptr;
};

TEST_F(SimulatedNetwork, InitialisesAndLoadsEveryFormatInOrder) {
  InitializeFully();
  // The formats load one after another: a request follows the previous format's "loaded", so the
  // list also fixes their order.
  EXPECT_EQ(Events(), (std::vector<std::string>{"init", "init complete", "consent no", "request interstitial",
                                                "loaded interstitial", "request rewarded", "loaded rewarded",
                                                "request rewardedInterstitial", "loaded rewardedInterstitial",
                                                "request appOpen", "loaded appOpen"}));
}

TEST_F(SimulatedNetwork, InterstitialCardClosesAtOnceAndHoldsTheGameWhileUp) {
  InitializeFully();
  // Drops the start-up events, so that the list at the end holds this interstitial's events alone.
  Events();
  // Due in 0.5 s of game time and set before the card opens. The 2 s spent under the card must not
  // use up that wait.
  screen->CallLater("Tick", 0.5f);
  // The same tap succeeds here, which shows that the card is what blocks it further down.
  ASSERT_TRUE(Tap("Screen"));
  ads->ShowInterstitial();
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(world.Find("AdCard/Format")->GetComponent<Text>()->text(), "Interstitial ad");
  EXPECT_EQ(world.Find("AdCard/Countdown"), nullptr) << "no countdown on a card that is not rewarded";
  EXPECT_FALSE(Tap("Screen")) << "the game takes no input under the card";

  const double gameBefore = world.clock().time();
  world.Step(kFrame);
  EXPECT_TRUE(world.Find("AdCard/Close")->activeFlag()) << "closable on its first frame";
  Run(2.0);
  EXPECT_EQ(world.clock().time(), gameBefore) << "the game's clock stands still under the card";
  EXPECT_EQ(screen->ticks, 0);
  EXPECT_EQ(screen->pauses, std::vector<bool>{true});
  ASSERT_TRUE(Tap("AdCard/Close"));
  EXPECT_EQ(Card(), nullptr);
  // 36 frames, enough for the remaining 0.5 s wait and for the 0.1 s load of the next interstitial
  // that closing asks for.
  Run(0.6);
  EXPECT_EQ(screen->ticks, 1) << "the game goes on after the card";
  EXPECT_EQ(screen->pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(Events(), (std::vector<std::string>{"show interstitial", "close interstitial", "request interstitial",
                                                "loaded interstitial"}));
  EXPECT_FALSE(ads->AdShown) << "the return was this ad's own; the app-open component cleared it";
}

TEST_F(SimulatedNetwork, RewardOnlyWhenWatchedThrough) {
  InitializeFully();
  int granted = 0;
  ads->ShowRewardedVideo(RewardAction(*screen, [&] { ++granted; }));
  // One of the three seconds, so the card still offers Skip.
  Run(1.0);
  ASSERT_TRUE(Tap("AdCard/Skip"));
  // Gives a wrongly granted reward time to arrive, and covers the 0.1 s load delay before the next
  // show.
  Run(0.5);
  EXPECT_EQ(granted, 0) << "closed early: no reward";

  ads->ShowRewardedVideo(RewardAction(*screen, [&] { ++granted; }));
  ASSERT_NE(Card(), nullptr);
  // No frame has been stepped since the show, so the countdown still has its full value.
  EXPECT_EQ(world.Find("AdCard/Countdown")->GetComponent<Text>()->text(), "3");
  // 180 frames bring the countdown to its end, where Skip gives way to Close.
  Run(3.0);
  EXPECT_FALSE(world.Find("AdCard/Skip")->activeFlag());
  EXPECT_FALSE(world.Find("AdCard/Countdown")->activeFlag()) << "no leftover 0 beside Close";
  EXPECT_EQ(granted, 0) << "the game runs again only when the card is closed";
  ASSERT_TRUE(Tap("AdCard/Close"));
  // The reward reaches the game in the frames after the card closes, not in the click itself.
  Run(kFrame * 2);
  EXPECT_EQ(granted, 1);
}

TEST_F(SimulatedNetwork, FillRateZeroNeverFillsAndOffNeverInitialises) {
  // Set after the facade is built but before initialising. Initialising still succeeds; it is the
  // loads that bring nothing.
  ASSERT_TRUE(test::Done(world.settings().Set(setting::kAdFill, "0")));
  InitializeFully();
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  ads->ShowInterstitial();
  EXPECT_EQ(Card(), nullptr);

  // A second world beside the fixture's. Instance() is asked again below because `ads` still
  // points at the first world's facade.
  World off;
  ASSERT_TRUE(test::Done(off.settings().Set(setting::kAds, setting::kAdsOff)));
  off.BuildFromPrefab([](World& w, Element& parent) { return BuildAdsFacade(w, parent); });
  off.Settle();
  AdsManagerWrapper::Instance()->initialize(true);
  // 600 frames are 10 s, ten times what InitializeFully needs, so a slow start cannot pass for
  // "off".
  for (int i = 0; i < 600; ++i) off.Step(kFrame);
  EXPECT_FALSE(AdsManagerWrapper::Instance()->InitSucceded);
  EXPECT_EQ(off.ads().TakeEvents(), std::vector<std::string>{"init"});
}

TEST_F(SimulatedNetwork, BannersDrawAtTheirPlaceUntilHidden) {
  // Shown before initialize is called: the banner appears after its own load delay, within the 0.2
  // s run.
  ads->ShowBanner(BannerPosition::Bottom, BannerSize::FullWidthAdaptive());
  Run(0.2);
  Element* banner = world.Find(SimulatedAdService::kBannerName);
  ASSERT_NE(banner, nullptr);
  // 1080 - 45 = 1035, just above the lower edge, as y grows downwards. The width is the full 1920.
  EXPECT_FLOAT_EQ(banner->worldPosition().y, 1080 - 45);
  EXPECT_FLOAT_EQ(banner->size().x, 1920);

  InitializeFully();
  ads->ShowRectBanner(BannerPosition::BottomRight, BannerSize::MediumRectangle());
  Run(0.2);
  Element* rect = world.Find(SimulatedAdService::kRectangleName);
  ASSERT_NE(rect, nullptr);
  EXPECT_FLOAT_EQ(rect->worldPosition().x, 1920 - 225);
  ads->HideRectBanner();
  // The hidden banner's element is gone once the world has settled.
  world.Settle();
  EXPECT_EQ(world.Find(SimulatedAdService::kRectangleName), nullptr);
}

}  // namespace
}  // namespace ovr
