/*
 * Each call looks the current world up afresh, so no time is carried over from a replaced world.
 */
#include "platform/real_time.h"

#include "platform/clock.h"
#include "platform/world.h"

namespace ovr {

float RealTime::time() {
  World* w = World::Current();
  return w ? static_cast<float>(w->clock().realTime()) : 0.0f;
}

float RealTime::deltaTime() {
  World* w = World::Current();
  return w ? w->clock().realDeltaTime() : 0.0f;
}

}  // namespace ovr
