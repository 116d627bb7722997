/*
 * Plain float aggregates for vectors and colours, whose equality is exact per component, with
 * small helpers for blending and clamping.
 */
#pragma once
// Small value types shared by the engine layer.
#include <algorithm>
#include <cstdint>

namespace ovr {

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  static Vec3 one() { return {1, 1, 1}; }
};

// t is not clamped: from 2 to 6, 0.25 gives 3 and 1.5 gives 8.
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  // 0xFF8000 gives r 1, g 128/255 and b 0; bits above the low 24 are ignored.
  static Color FromHex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace ovr
