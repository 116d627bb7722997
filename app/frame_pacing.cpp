/*
 * Chooses from the world's state whether to draw and how long to wait, and turns wall time into
 * bounded world steps.
 */
#include "app/frame_pacing.h"

#include <algorithm>
#include <cmath>

#include "platform/world.h"

namespace ovr {

FramePlan PlanFrame(World& world, uint64_t presentedVersion, uint64_t versionBeforeStep, bool forceRedraw) {
  FramePlan plan;
  bool animating = world.IsAnimating();
  plan.draw = forceRedraw || animating || world.visualVersion() != presentedVersion;
  double next = world.SecondsUntilNextTimer();
  // A timer already due counts as busy, so its zero or negative time is not used as a wait.
  plan.busy = animating || next <= 0 || world.visualVersion() != versionBeforeStep;
  plan.idleWait = plan.busy ? 0 : next;
  return plan;
}

double StepSeconds(double elapsed) {
  if (!(elapsed > 0)) return 0;  // also NaN from a clock that went backwards
  return std::min(elapsed, kMaxIdleStep);
}

void FrameStepper::Pass(World& world, double now, const std::function<void()>& dispatchInput) {
  world.Step(StepSeconds(now - last_));
  // Takes the full time even after a capped step: 4000 s away steps 3600, and the other 400 are
  // dropped.
  last_ = now;
  if (dispatchInput) dispatchInput();
}

}  // namespace ovr
