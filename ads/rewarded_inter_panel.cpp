/*
 * Counts down in a routine started each time the panel is enabled, then asks the facade for the
 * rewarded interstitial; Nothanks stops that routine by its name and may ask for a plain
 * interstitial instead.
 */
#include "ads/rewarded_inter_panel.h"

#include "ads/ads_manager_wrapper.h"
#include "core/sound_manager.h"

namespace ovr {

TextMessage RewardedInterPanel::CountdownLine(int seconds) { return Msg("Ads Starting in {0} sec", seconds); }

void RewardedInterPanel::OnEnable() { StartRoutine(StartTimer(), "StartTimer"); }

Routine RewardedInterPanel::StartTimer() {
  for (;;) {
    if (i <= 0) {
      if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance()) ads->ShowRewardedInterStitial(Reward);
      i = kCountdownSeconds;
      element().SetActive(false);
      co_return;
    }
    if (Text* line = msg.get()) line->setMessage(CountdownLine(i));
    co_await WaitRealTime{1};
    --i;
  }
}

void RewardedInterPanel::Nothanks() {
  PlayButtonClick();
  StopRoutine("StartTimer");
  // The stopped routine does not reach its own reset, so the count is put back here for the next
  // showing.
  i = kCountdownSeconds;
  if (NothankAd)
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance()) ads->ShowInterstitial();
  element().SetActive(false);
}

}  // namespace ovr
