#pragma once
// The level list's template (state LevelSelection): ten level buttons with
// their lock, unlock animation, number, customers and best stars; the back
// button; the loading panel with its hints, decorative fill and loading bar.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

Element* BuildLevelList(World& world, Element& parent);

}  // namespace ovr::screens
