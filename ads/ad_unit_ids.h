#pragma once
// Ad-unit identifiers: each format keeps three, tried in order. The built-in
// ones are the simulated network's; the ad-unit document replaces them.
#include <array>
#include <string>

namespace ovr {

using AdUnitIds = std::array<std::string, 3>;

struct DefaultAdUnitIds {
  static AdUnitIds Interstitial() { return {"sim-inter-1", "sim-inter-2", "sim-inter-3"}; }
  static AdUnitIds Rewarded() { return {"sim-rewarded-1", "sim-rewarded-2", "sim-rewarded-3"}; }
  static AdUnitIds Banner() { return {"sim-banner-1", "sim-banner-2", "sim-banner-3"}; }
  static AdUnitIds RectBanner() { return {"sim-rect-1", "sim-rect-2", "sim-rect-3"}; }
  static AdUnitIds AppOpen() { return {"sim-appopen-1", "sim-appopen-2", "sim-appopen-3"}; }
  static AdUnitIds RewardInter() { return {"sim-rewardinter-1", "sim-rewardinter-2", "sim-rewardinter-3"}; }
  static AdUnitIds Cp() { return {"sim-cp-1", "sim-cp-2", "sim-cp-3"}; }
};

}  // namespace ovr
