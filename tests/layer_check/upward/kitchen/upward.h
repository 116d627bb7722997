#pragma once
// A fixture for the layer check: the kitchen may include its own folder and
// the core, but not the level screen above it.
#include <string>

#include "core/game_state.h"
#include "kitchen/recipes.h"
#include "level/gameplay.h"
