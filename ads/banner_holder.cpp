/*
 * Calls HoldBanner on enabling and ReleaseBanner on disabling, with holding_ keeping a repeated
 * OnEnable from holding twice.
 */
#include "ads/banner_holder.h"

#include "ads/ads_manager_wrapper.h"

namespace ovr {

void BannerHolder::OnEnable() {
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance();
  if (!ads || holding_) return;
  ads->HoldBanner();
  holding_ = true;
}

void BannerHolder::OnDisable() {
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance();
  if (!ads || !holding_) return;
  ads->ReleaseBanner();
  holding_ = false;
}

}  // namespace ovr
