#pragma once
// Game and real clocks as integer microsecond counts, so that long runs never
// drift the way a sum of float frame times would.
#include <cmath>
#include <cstdint>
#include <optional>

namespace ovr {

// About 31 years: far beyond any run, and far from overflowing when added to a clock.
constexpr int64_t kMaxMicros = int64_t{1} << 50;

// Rounded to the nearest microsecond and kept within +-kMaxMicros (NaN: 0).
constexpr int64_t SecondsToMicros(double s) {
  if (!(s == s)) return 0;
  const double us = s * 1e6;
  if (us >= static_cast<double>(kMaxMicros)) return kMaxMicros;
  if (us <= -static_cast<double>(kMaxMicros)) return -kMaxMicros;
  return static_cast<int64_t>(us + (us >= 0 ? 0.5 : -0.5));
}
constexpr double MicrosToSeconds(int64_t us) { return static_cast<double>(us) / 1e6; }

// A delay as a count of clock ticks: a negative delay counts as 0, and a
// positive one is at least one tick, so a call that re-arms itself with a
// tiny delay falls due at a later time, never again at the same one.
// NaN and infinite delays have no due time (nullopt).
inline std::optional<int64_t> DelayMicros(double seconds) {
  if (!std::isfinite(seconds)) return std::nullopt;
  if (seconds <= 0) return 0;
  const int64_t us = SecondsToMicros(seconds);
  return us < 1 ? 1 : us;
}

class Clock {
 public:
  int64_t gameMicros() const { return game_; }
  int64_t realMicros() const { return real_; }
  // Game time in seconds (scaled by the time scale; frozen at scale 0).
  double time() const { return MicrosToSeconds(game_); }
  // Real time since the world started, in seconds.
  double realTime() const { return MicrosToSeconds(real_); }
  float timeScale() const { return scale_; }
  void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  float deltaTime() const { return delta_; }
  float realDeltaTime() const { return unscaledDelta_; }
  int64_t frameCount() const { return frame_; }
  // The last step's advance of each clock, in microseconds, bounded as the
  // frame time is (World::kMaxFrameMicros).
  int64_t gameDeltaMicros() const { return gameDeltaUs_; }
  int64_t realDeltaMicros() const { return realDeltaUs_; }

 private:
  friend class World;
  int64_t game_ = 0;
  int64_t real_ = 0;
  float scale_ = 1.0f;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  int64_t frame_ = 0;
  int64_t gameDeltaUs_ = 0;
  int64_t realDeltaUs_ = 0;
};

}  // namespace ovr
