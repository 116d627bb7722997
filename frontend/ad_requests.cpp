#include "frontend/ad_requests.h"

#include "ads/ads_manager_wrapper.h"
#include "platform/ad_service.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr::frontend {

// Each request goes to the facade when there is one; without one (a scene
// built without it) nothing is shown and the game goes on.
void InitializeAds(World& world, bool consent) {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance())
    ads->initialize(consent);
  else
    LogWarning(world.log(), "Ads", "no ads facade: the game runs without ads");
}

void ReloadAdsForConsent(World& /*world*/) {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance()) ads->ReloadForConsent();
}

bool ShowAppOpen(World& /*world*/) {
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance();
  if (ads == nullptr) return false;
  ads->ShowAppOpen();
  return true;
}

void ShowInterstitial(World& /*world*/) {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance()) ads->ShowInterstitial();
}

void ShowBottomBanner(World& /*world*/) {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance())
    ads->ShowBanner(BannerPosition::Bottom, BannerSize::FullWidthAdaptive());
}

}  // namespace ovr::frontend
