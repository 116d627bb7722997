#pragma once
// The web notice's banner, drawn over every screen of both scenes.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

inline constexpr int kWebNoticeSortingOrder = 61;  // above the save notice

// "WebNotice" (holder, always shown) / "Panel" (hidden until needed; it takes
// no taps, so it never stands in front of a button) / "Message".
Element* BuildWebNotice(World& world, Element& stage);

}  // namespace ovr::screens
