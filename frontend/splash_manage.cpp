#include "frontend/splash_manage.h"

#include <algorithm>

#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "frontend/ad_requests.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {

namespace {
constexpr int kSplashSceneIndex = 0;
}

// The sound service belongs to the screens' scene: asking for it in the
// splash would make one there, so the splash's buttons are silent.
void SplashManage::Click() const {
  if (!InSplashScene()) PlayButtonClick();
}

SplashManage::SplashManage() {
  WantUpdate();
  RegisterOperation("OnClickYes", [this] { OnClickYes(); });
  RegisterOperation("OnClickNo", [this] { OnClickNo(); });
  RegisterOperation("OnPrivacyClick", [this] { OnPrivacyClick(); });
  RegisterOperation("OnPrivacyPolicyClick", [this] { OnPrivacyPolicyClick(); });
}

bool SplashManage::InSplashScene() const { return world().activeScene().buildIndex() == kSplashSceneIndex; }

void SplashManage::Start() {
  if (!InSplashScene()) {
    if (Element* bg = Background.get()) bg->SetActive(false);
    if (Element* privacy = PrivacyButton.get()) privacy->SetActive(true);
    return;
  }
  Store& store = world().store();
  if (keys::TermsShown.Get(store) == 0) {
    // The game waits for the answer: no facade, no scene load before it.
    if (Element* panel = TermsPanel.get()) panel->SetActive(true);
    // Nothing is queued here; Answer picks up from this point when yes or no is tapped.
    return;
  }
  userConsent = keys::userConsent.Get(store) != 0;
  frontend::InitializeAds(world(), userConsent);
  StartLoading();
}

void SplashManage::OnClickYes() { Answer(true); }
void SplashManage::OnClickNo() { Answer(false); }

void SplashManage::Answer(bool yes) {
  Click();
  Store& store = world().store();
  // A changed answer (through the Privacy button) is flushed at once: a
  // withdrawn consent must survive a crash. The first answer is kept at the
  // next flush or at exit.
  const bool changed = keys::TermsShown.Get(store) != 0 && (keys::userConsent.Get(store) != 0) != yes;
  keys::userConsent.Set(store, yes ? 1 : 0);
  keys::TermsShown.Set(store, 1);
  if (changed) {
    if (const Outcome saved = store.Flush(); !saved)
      LogWarning(world().log(), "Splash", "the changed consent answer is not saved yet: " + saved.reason());
  }
  userConsent = yes;
  // Ads loaded with the old answer are dropped and asked for again.
  if (changed) frontend::ReloadAdsForConsent(world());
  frontend::InitializeAds(world(), userConsent);
  if (Element* panel = TermsPanel.get()) panel->SetActive(false);
  if (InSplashScene()) StartLoading();
}

void SplashManage::OnPrivacyClick() {
  Click();
  if (Element* panel = TermsPanel.get()) panel->SetActive(true);
}

void SplashManage::OnPrivacyPolicyClick() {
  Click();
  if (!world().urls().Open(privacyUrl))
    LogWarning(world().log(), "Splash", "the privacy policy address '" + privacyUrl + "' could not be opened");
}

void SplashManage::StartLoading() {
  if (loading()) return;  // one load per splash, however the answer came
  StartRoutine(LoadNextScene(), "LoadNextScene");
}

Routine SplashManage::LoadNextScene() {
  loadStartMicros_ = time().gameMicros();
  co_await WaitGameTime{kAppOpenAfter};
  frontend::ShowAppOpen(world());
  co_await WaitGameTime{kLoadAfterAppOpen};
  world().LoadScene(world().activeScene().buildIndex() + 1);
}

void SplashManage::Update() {
  Image* bar = ProgressBar.get();
  if (bar == nullptr || !loading()) return;
  const double elapsed = MicrosToSeconds(time().gameMicros() - loadStartMicros_);
  // Game time 9 s into the load gives 9 / 18 = 0.5; the cap holds the bar at full if the scene
  // change comes late.
  bar->setFillAmount(static_cast<float>(std::min(1.0, elapsed / kSplashSeconds)));
}

}  // namespace ovr
