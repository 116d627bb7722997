#pragma once
// The 1920 x 1080 design canvas fitted into an output of any size: uniform
// scale, centred, with bars on the two sides that don't fit.
#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace ovr {

constexpr int kDesignWidth = 1920;
constexpr int kDesignHeight = 1080;

struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;
  int outputW = kDesignWidth, outputH = kDesignHeight;

  static Letterbox Fit(int outW, int outH) {
    Letterbox lb;
    lb.outputW = std::max(outW, 1);
    lb.outputH = std::max(outH, 1);
    lb.scale = std::min(static_cast<float>(lb.outputW) / kDesignWidth, static_cast<float>(lb.outputH) / kDesignHeight);
    lb.offsetX = std::floor((lb.outputW - kDesignWidth * lb.scale) / 2);
    lb.offsetY = std::floor((lb.outputH - kDesignHeight * lb.scale) / 2);
    return lb;
  }

  // Output pixels of a design point, and back.
  Vec2 ToOutput(Vec2 d) const { return {offsetX + d.x * scale, offsetY + d.y * scale}; }
  Vec2 ToDesign(Vec2 px) const { return {(px.x - offsetX) / scale, (px.y - offsetY) / scale}; }
  bool InsideCanvas(Vec2 d) const { return d.x >= 0 && d.y >= 0 && d.x <= kDesignWidth && d.y <= kDesignHeight; }

  // The canvas area in output pixels (x, y, w, h).
  int contentX() const { return static_cast<int>(offsetX); }
  int contentY() const { return static_cast<int>(offsetY); }
  int contentW() const { return static_cast<int>(std::lround(kDesignWidth * scale)); }
  int contentH() const { return static_cast<int>(std::lround(kDesignHeight * scale)); }
};

}  // namespace ovr
