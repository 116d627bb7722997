#pragma once
// The ads facade: the game's one entry point to the ad service. It starts the
// service, loads the formats one after another, and shows interstitials,
// rewarded videos, rewarded interstitials, app-open ads and two banners on
// request. Every show request is dropped until the initialisation has
// completed (InitSucceded); nothing is queued. The bottom banner is the
// exception: its first request of the run is honoured at once and later
// ones are ignored.
//
// It lives on an element of the splash scene and survives the scene load; a
// second facade found later destroys its own element. Everything else
// reaches it through Instance() (nullptr when there is none).
//
// Initialisation: initialize() logs "Init Called", starts the service (and
// sets the test devices if any). When the service reports completion, each
// adapter's state goes to the diagnostic log and the load sequence runs, in
// game time: "Init Success", the player's consent answer to the mediation
// partner, load the interstitial; 0.2 s; the rewarded video; 0.2 s; the
// rewarded interstitial; 0.2 s; the app-open ad, and InitSucceded is set.
#include <chrono>
#include <string>
#include <vector>

#include "ads/ad_units.h"
#include "ads/reward_action.h"
#include "ads/rewarded_inter_panel.h"
#include "platform/ad_service.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace ovr {

class AdsManagerWrapper : public Component {
 public:
  static constexpr double kLoadStepSeconds = 0.2;

  static AdsManagerWrapper* Instance();

  // Set in the scene.
  Handle<AdsInterstitial> _inter;
  Handle<AdsRewardedVideo> _rewarded;
  Handle<AdsBanner> _banner;
  Handle<AdsBanner> _rectBanner;
  Handle<AdsAppOpen> _appOpen;
  Handle<AdsInterstitial> _cp;  // shown only by ShowCpinterstitial; never loaded by the facade
  Handle<AdsRewardedInterstitial> _rewardInter;
  Handle<RewardedInterPanel> RewardPanel;
  static inline std::chrono::system_clock::time_point Time1ForAds{};  // kept for the record; unused
  bool InitSucceded = false;
  bool AdShown = false;
  std::vector<std::string> testDeviceIds;
  BannerSize adaptiveSize = BannerSize::FullWidthAdaptive();  // unused, as the bottom banner gets its size passed
  Handle<Text> _log;                                          // optional on-screen log line

  // `consent` is the player's answer; the consent reported to the mediation
  // partner is the saved "userConsent" when the load sequence starts.
  void initialize(bool consent);
  // The saved consent answer changed: every format, the banners included,
  // drops what it loaded (or is loading) with the old answer and loads again
  // with the new one. Formats that have not loaded yet are left to the load
  // sequence.
  void ReloadForConsent();

  void ShowInterstitial();
  void ShowCpinterstitial();
  bool IsInterstitialAvailable() const;
  void ShowRewardedVideo(RewardAction reward);
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedInterStitial(RewardAction reward);
  // With a rewarded interstitial ready: hands the reward, the message and the
  // no-thanks flag to RewardPanel and shows it. Otherwise, with `noThanks`
  // set, shows an interstitial at once.
  void ShowRewardedInterStitialHandler(RewardAction reward, const std::string& message, bool noThanks);
  void ShowBanner(BannerPosition position, BannerSize size);
  void HideBanner();
  void ShowRectBanner(BannerPosition position, BannerSize size);
  void HideRectBanner();
  void ShowAppOpen();
  // Puts the text into _log when there is one (and always into the diagnostic log).
  void Log(const std::string& text);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnInitComplete(const std::vector<AdapterStatus>& adapters);
  Routine LoadSequence();

  bool TopBannerCalled = false;
};

// The facade's Log when there is a facade, else the diagnostic log.
void AdsLog(Component& from, const std::string& text);

}  // namespace ovr
