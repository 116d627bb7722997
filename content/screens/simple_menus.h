#pragma once
// Templates of the second, simpler pair of screens: MainMenuScene (a title
// and play) and SelectionScene (go ahead to level play, or back). No flow of
// the game pushes MainMenuScene; they stay reachable through the screen stack.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

Element* BuildMainMenuScene(World& world, Element& parent);
Element* BuildSelectionScene(World& world, Element& parent);

}  // namespace ovr::screens
