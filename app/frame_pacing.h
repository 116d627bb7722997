#pragma once
// The window loop's choices, from the world's drawing state. It draws only
// when something visible changed or moves, and otherwise sleeps until input
// arrives or the next delayed call or routine is due.
#include <cstdint>

namespace ovr {

class World;

constexpr double kFrameSeconds = 1.0 / 60;  // the frame rate cap
constexpr double kMaxBusyStep = 0.1;        // longest step while things move
constexpr double kMaxIdleStep = 3600;       // longest step after sleeping

struct FramePlan {
  bool draw = false;    // the picture differs from the last one presented
  bool busy = false;    // keep stepping at the frame rate (animating, or a routine waits a frame)
  double idleWait = 0;  // when not busy: seconds to sleep at most (infinity: until input)
};

// `versionBeforeStep` is the world's visual version before the step just
// made: a step that changed the picture (a bar that an Update fills) is
// likely followed by another, so the loop stays busy until one changes nothing.
FramePlan PlanFrame(World& world, uint64_t presentedVersion, uint64_t versionBeforeStep, bool forceRedraw);

// Real seconds to advance the world by. After an idle sleep all of the time
// goes in one step: nothing moved meanwhile and due calls run in due order
// within a step. While busy a stall (a dragged window, a debugger) is cut to
// kMaxBusyStep so animations don't jump.
double StepSeconds(double elapsed, bool afterIdleWait);

}  // namespace ovr
