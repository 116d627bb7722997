#pragma once
// Which part of an image a fill shows, in unit coordinates of the element's
// rectangle (x 0..1 left to right, y 0..1 top to bottom). The sprite spans
// the whole rectangle, so these are also the texture coordinates.
#include <vector>

#include "platform/math.h"
#include "platform/ui.h"

namespace ovr {

struct UnitRect {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// None, Horizontal (origin 0: from the left) and Vertical (origin 0: from the
// bottom); any other origin fills from the opposite side.
UnitRect LinearFillRect(FillMethod method, int origin, float amount);

// Radial360: a triangle fan, centre first, sweeping clockwise from the top
// (origin 0) or the bottom (origin 1) through amount x 360 degrees. Corners
// of the rectangle that the sweep passes are included, so the outline follows
// the rectangle exactly. Empty when nothing shows.
std::vector<Vec2> RadialFillFan(int origin, float amount);

}  // namespace ovr
