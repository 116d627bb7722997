#pragma once
// Registers the game's two scenes: the splash (build index 0) and the
// screens' scene (build index 1).
#include "platform/world.h"

namespace ovr {

void RegisterOvenRushScenes(World& world);

}  // namespace ovr
