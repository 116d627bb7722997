#pragma once
// The ads facade's element for the splash scene: AdsManagerWrapper, one
// child per ad format, the ad-unit loader with the remote values, and the
// rewarded offer panel (hidden until the facade shows it).
#include "platform/element.h"
#include "platform/world.h"

namespace ovr {

inline constexpr const char* kAdsManagerName = "AdsManager";
inline constexpr int kRewardPanelOrder = 20000;  // above the screens, below an ad card

Element* BuildAdsFacade(World& world, Element& parent);

}  // namespace ovr
