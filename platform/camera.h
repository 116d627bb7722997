#pragma once
// The main camera: where it looks on the design canvas and how much of it it
// shows. Screen points (design coordinates of the window, letterbox already
// removed) map to world points through it; at rest it is the identity, so
// zooming in shows less of the canvas, larger, and taps follow what is seen.
#include "platform/math.h"

namespace ovr {

struct Camera {
  static constexpr float kViewWidth = 1920;
  static constexpr float kViewHeight = 1080;
  static constexpr float kRestZ = -10;

  Vec3 position{kViewWidth / 2, kViewHeight / 2, kRestZ};
  float orthographicSize = kViewHeight / 2;  // half the shown height, world units

  // World units per screen unit (1 at rest; below 1 when zoomed in).
  float Scale() const { return orthographicSize / (kViewHeight / 2); }
  Vec2 ScreenToWorld(Vec2 p) const {
    const float s = Scale();
    return {position.x + (p.x - kViewWidth / 2) * s, position.y + (p.y - kViewHeight / 2) * s};
  }
  Vec2 WorldToScreen(Vec2 w) const {
    const float s = Scale() > 0 ? Scale() : 1;
    return {kViewWidth / 2 + (w.x - position.x) / s, kViewHeight / 2 + (w.y - position.y) / s};
  }
};

}  // namespace ovr
