// The splash and the terms panel: a fresh install waits for the answer and
// saves it, a returning player goes straight on, the load takes 18 s with
// the app-open ad at 15 s, and the privacy button of the start screen
// answers again without loading anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_manager_wrapper.h"
#include "core/saved_keys.h"
#include "frontend/splash_manage.h"
#include "platform/ui.h"
#include "tests/unit/support/game_fixture.h"

namespace ovr {
namespace {

using testing_util::GameFixture;
using Requests = std::vector<std::string>;

// Launches the game as a fresh install or with saved answers, lets the game clock run in measured
// steps and watches the scene index, the progress bar, the saved keys and what the ad network was
// asked. Scene 0 is the splash and scene 1 holds the start screen. The order of calls matters:
// keys are set before Launch, and an open ad must be closed before time goes on. The privacy test
// starts past the splash, to show that the same panel there saves an answer without starting the
// load again.
struct SplashTest : GameFixture {
  int Scene() const { return world->activeScene().buildIndex(); }
  float Progress() const {
    return At("Splash/Background/ProgressFrame/ProgressBar")->GetComponent<Image>()->fillAmount();
  }
};

TEST_F(SplashTest, AFreshInstallWaitsForTheAnswerAndSavesIt) {
  struct Case {
    const char* button;
    int32_t saved;
    const char* consent;  // what the ad network hears at the end of the initialisation
  };
  for (const Case& c : {Case{"No", 0, "consent no"}, Case{"Yes", 1, "consent yes"}}) {
    SCOPED_TRACE(c.button);
    // Clears the answer saved by the round before; otherwise the second round would skip the
    // panel.
    FreshInstall();
    Launch();
    EXPECT_TRUE(Shown("Splash/TermsPanel"));
    Frames(60);  // the game waits: no facade, no scene load, no keys
    EXPECT_EQ(Scene(), 0);
    EXPECT_FALSE(keys::TermsShown.Exists(*store));
    EXPECT_FALSE(keys::userConsent.Exists(*store));
    EXPECT_EQ(world->ads().TakeEvents(), Requests{});
    EXPECT_FALSE(AdsManagerWrapper::Instance()->InitSucceded);
    EXPECT_FLOAT_EQ(Progress(), 0);

    Tap(std::string("Splash/TermsPanel/Dialog/") + c.button);
    EXPECT_EQ(keys::userConsent.Get(*store), c.saved);
    EXPECT_EQ(keys::TermsShown.Get(*store), 1);
    EXPECT_FALSE(Shown("Splash/TermsPanel"));
    EXPECT_EQ(AdShows(), Requests{"init"});
    Frames(1.5);  // the network's answer, then the facade's 0.6 s of loads
    EXPECT_TRUE(AdsManagerWrapper::Instance()->InitSucceded);
    const Requests events = world->ads().TakeEvents();
    // Searched for rather than compared with the whole list, because other network events may
    // stand beside it.
    EXPECT_NE(std::find(events.begin(), events.end(), c.consent), events.end());

    // The clock starts at the answer: 1.5 + 7.5 = 9 s of 18, so the bar is half full.
    Frames(7.5);
    EXPECT_NEAR(Progress(), 0.5f, 0.01f) << "the bar fills over the 18 s";
    // Now at 14.9 s, just before the ad is due; the 0.2 s below goes past the 15 s mark.
    Frames(5.9);
    EXPECT_EQ(AdShows(), Requests{});
    Frames(0.2);
    EXPECT_EQ(AdShows(), Requests{"show appOpen"});
    EXPECT_TRUE(CloseAd()) << "the game stands still under the ad";
    // 15.1 + 2.8 = 17.9 s, still on the splash; the last 0.2 s reaches 18.1 s and the scene
    // changes.
    Frames(2.8);
    EXPECT_EQ(Scene(), 0);
    Frames(0.2);
    EXPECT_EQ(Scene(), 1);
  }
}

TEST_F(SplashTest, ASecondLaunchSkipsThePanelAndUsesTheSavedAnswer) {
  keys::TermsShown.Set(*store, 1);
  keys::userConsent.Set(*store, 1);
  Launch();
  EXPECT_FALSE(Shown("Splash/TermsPanel"));
  EXPECT_EQ(AdShows(), Requests{"init"}) << "initialised during start-up";
  Frames(SplashManage::kAppOpenAfter + 0.1);
  CloseAd();
  // The 0.1 s added to the first wait is still in hand here, so the two waits together end just
  // past the moment of the load.
  Frames(SplashManage::kLoadAfterAppOpen);
  EXPECT_EQ(Scene(), 1);
}

TEST_F(SplashTest, ThePrivacyButtonAnswersAgainAndLoadsNothing) {
  PastSplash(true);
  const std::string consent = "Root/MainMenu/Consent/";
  EXPECT_TRUE(Shown(consent + "PrivacyButton"));
  EXPECT_FALSE(Shown(consent + "TermsPanel"));
  AdShows();

  Tap(consent + "PrivacyButton");
  EXPECT_TRUE(Shown(consent + "TermsPanel"));
  Tap(consent + "TermsPanel/Dialog/No");
  EXPECT_FALSE(Shown(consent + "TermsPanel"));
  EXPECT_EQ(keys::userConsent.Get(*store), 0);
  EXPECT_EQ(keys::TermsShown.Get(*store), 1);
  // Looks at what was flushed, since the value read above does not show that it was also
  // committed.
  const auto committed = store->Committed();
  EXPECT_NE(std::find(committed.begin(), committed.end(), std::pair<std::string, int32_t>{"userConsent", 0}),
            committed.end())
      << "a withdrawn consent is flushed at once";
  EXPECT_EQ(AdShows(), Requests{"init"}) << "the facade is initialised again";
  Frames(1.5);
  const Requests events = world->ads().TakeEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "consent no"), events.end());

  // Well over the 18 s of a splash, so a load or an app-open ad set off by the answer would have
  // come by now.
  Frames(30);
  EXPECT_EQ(Scene(), 1);
  EXPECT_EQ(Stack(), "MainMenu");
  EXPECT_EQ(AdShows(), Requests{}) << "no app-open ad, no second load";
}

TEST_F(SplashTest, ThePolicyLinkOpensTheSettingAddress) {
  Launch();
  Tap("Splash/TermsPanel/Dialog/Policy");
  // The cast holds only while the fixture's world is given the recording opener, which notes
  // addresses instead of opening them.
  auto& urls = static_cast<RecordingUrlOpener&>(world->urls());
  ASSERT_EQ(urls.opened.size(), 1u);
  // A search limited to position 0, so it gives 0 only when the address begins with https.
  EXPECT_EQ(urls.opened[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(Shown("Splash/TermsPanel")) << "reading the policy is not an answer";
}

}  // namespace
}  // namespace ovr
