#pragma once
// The kitchen half of the level-play screen. The screen's template builds
// the cafe (customers, order cards, patience and hint bars), the HUD, the
// dialogs and the queues, then calls this to add the kitchen under `screen`
// and wire it to `gameplay`. Afterwards the template moves the HUD and the
// dialogs above whatever the kitchen added.
//
// The template has already built the unlock elements (gameplay.PaproniUnlock
// ... BeefUnlock, each with a "Celeberation" child, under "Kitchen/Unlocks").
// The kitchen may point those fields at its own ingredient buttons instead
// (give each a celebration with AddCelebration, content/level/unlocks.h);
// the template then removes its own element for every field so replaced.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr {

class Gameplay;

void BuildKitchen(World& world, Element& screen, Gameplay& gameplay);

}  // namespace ovr
