#pragma once
// The quit confirmation popup (state ExitPanel) over the dimming backdrop.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

Element* BuildExitPanel(World& world, Element& parent);

}  // namespace ovr::screens
