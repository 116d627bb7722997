#include "platform/sdl/fill_shape.h"

#include <algorithm>
#include <cmath>

namespace ovr {
namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre at `deg` (clockwise from the top)
// leaves the unit square.
Vec2 EdgePoint(float deg) {
  float rad = deg * kPi / 180.0f;
  float dx = std::sin(rad), dy = -std::cos(rad);
  float tx = std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : 1e9f;
  float ty = std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f;
  float t = std::min(tx, ty);
  return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

UnitRect LinearFillRect(FillMethod method, int origin, float amount) {
  float a = Clamp01(amount);
  UnitRect r;
  if (method == FillMethod::Horizontal) {
    if (origin == 0)
      r.x1 = a;
    else
      r.x0 = 1 - a;
  } else if (method == FillMethod::Vertical) {
    if (origin == 0)
      r.y0 = 1 - a;
    else
      r.y1 = a;
  }
  return r;
}

std::vector<Vec2> RadialFillFan(int origin, float amount) {
  float a = Clamp01(amount);
  std::vector<Vec2> fan;
  if (a <= 0) return fan;
  float start = origin == 1 ? 180.0f : 0.0f;
  float sweep = a * 360.0f;
  fan.push_back({0.5f, 0.5f});
  fan.push_back(EdgePoint(start));
  // Both starts lie on an edge's midpoint, so the corners come 45, 135, 225
  // and 315 degrees into the sweep.
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
    if (corner < sweep) fan.push_back(EdgePoint(start + corner));
  fan.push_back(EdgePoint(start + sweep));
  return fan;
}

}  // namespace ovr
