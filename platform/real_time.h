#pragma once
// Time that the game's time scale does not touch: a paused game (time scale
// 0) still sees it run. Read from the current world; 0 with none.
namespace ovr {

class RealTime {
 public:
  // Seconds since the world started.
  static float time();
  // The last frame's duration in seconds.
  static float deltaTime();
};

}  // namespace ovr
