// The level screen's ads through the run's ads facade. Without a facade (or
// before its initialisation has completed) no video is ever at hand and
// every show request is ignored.
#include "level/level_ads.h"

#include "ads/ads_manager_wrapper.h"
#include "ads/reward_action.h"

namespace ovr {
namespace {

class FacadeLevelAds final : public LevelAds {
 public:
  bool IsRewardedVideoAvailable() override {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance();
    return ads && ads->IsRewardedVideoAvailable();
  }
  void ShowRewardedVideo(const Object& owner, std::function<void()> onReward) override {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance())
      ads->ShowRewardedVideo(RewardAction(owner, std::move(onReward)));
  }
  void ShowInterstitial() override {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance()) ads->ShowInterstitial();
  }
};

}  // namespace

LevelAds& FacadeAds() {
  static FacadeLevelAds ads;
  return ads;
}

}  // namespace ovr
