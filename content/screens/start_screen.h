#pragma once
// The start screen's template (state MainMenu): the cafe with the chef and
// the filling title, play, more games, the sound button, the privacy button
// with its terms panel, and the exit dialog "Quit the game?".
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

Element* BuildStartScreen(World& world, Element& parent);

}  // namespace ovr::screens
