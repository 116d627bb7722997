#pragma once
// Colours as the renderer hands them to SDL.
#include <SDL.h>

#include <cmath>

#include "platform/math.h"

namespace ovr {

inline Uint8 ColourByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
inline SDL_Color ToSdl(Color c) { return {ColourByte(c.r), ColourByte(c.g), ColourByte(c.b), ColourByte(c.a)}; }

// A colour seen through its element's fade.
inline Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

}  // namespace ovr
