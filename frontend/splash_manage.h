#pragma once
// The splash and the terms-and-consent panel. In the splash scene (build
// index 0) it asks the player once for the terms and consent answer, hands
// the answer to the ads facade, and 18 s later (an app-open ad at 15 s) loads
// the next scene of the build. In any other scene it only shows the privacy
// button, whose panel can be answered again: the answer is saved and the
// facade initialised again, and no scene is loaded.
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace ovr {

class SplashManage : public Component {
 public:
  static constexpr double kAppOpenAfter = 15.0;  // game seconds from the start of the load
  static constexpr double kLoadAfterAppOpen = 3.0;
  static constexpr double kSplashSeconds = kAppOpenAfter + kLoadAfterAppOpen;

  SplashManage();

  std::string MainMenuName;       // scene data; not used by the operations
  Handle<Element> TermsPanel;     // the panel with yes and no
  Handle<Element> PrivacyButton;  // shown outside the splash scene only
  Handle<Element> Background;     // hidden outside the splash scene
  // Optional scene data: a bar that fills over the 18 s of the load, so the
  // wait never looks frozen, and the address of the privacy policy.
  Handle<Image> ProgressBar;
  std::string privacyUrl;

  void OnClickYes();
  void OnClickNo();
  // The privacy button: the panel again.
  void OnPrivacyClick();
  // The panel's link to the privacy policy, opened in the browser.
  void OnPrivacyPolicyClick();

  bool consent() const { return userConsent; }
  bool loading() const { return loadStartMicros_ >= 0; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Answer(bool yes);
  bool InSplashScene() const;
  void Click() const;
  void StartLoading();
  Routine LoadNextScene();

  bool userConsent = false;
  int64_t loadStartMicros_ = -1;  // game time when LoadNextScene started; -1 before
};

}  // namespace ovr
