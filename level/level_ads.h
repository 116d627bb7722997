#pragma once
// The ads the level-play screen asks for: a rewarded video (the extra
// customer, the market's coins) and interstitials (first pause, next, replay).
// The game's own goes through the ads facade; tests put a fake in its place.
#include <functional>

#include "platform/object.h"

namespace ovr {

class LevelAds {
 public:
  virtual ~LevelAds() = default;
  virtual bool IsRewardedVideoAvailable() = 0;
  // `onReward` runs once the video has been watched to its end, while
  // `owner` (the asking screen) is still alive; a video that fails or is
  // closed early never runs it.
  virtual void ShowRewardedVideo(const Object& owner, std::function<void()> onReward) = 0;
  virtual void ShowInterstitial() = 0;
};

// The run's ads facade behind the interface above.
LevelAds& FacadeAds();

}  // namespace ovr
