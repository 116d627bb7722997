#pragma once
// The save notice's banner, drawn over every screen of the screens' scene.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

inline constexpr int kSaveNoticeSortingOrder = 60;  // above the effects

// "SaveNotice" (holder, always shown) / "Panel" (hidden until needed; a tap
// hides it) / "Message".
Element* BuildSaveNotice(World& world, Element& stage);

}  // namespace ovr::screens
