/*
 * Ties the facade's rectangle banner to this component's enabling and disabling; with no facade
 * registered, both do nothing.
 */
#include "ads/adsenabledisable.h"

#include "ads/ads_manager_wrapper.h"

namespace ovr {

void Adsenabledisable::OnEnable() {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance())
    ads->ShowRectBanner(BannerPosition::BottomRight, BannerSize::MediumRectangle());
}

void Adsenabledisable::OnDisable() {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance()) ads->HideRectBanner();
}

}  // namespace ovr
