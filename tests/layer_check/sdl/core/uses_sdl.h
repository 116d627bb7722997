#pragma once
// A fixture for the layer check: game code may not include SDL.
#include <SDL2/SDL.h>
