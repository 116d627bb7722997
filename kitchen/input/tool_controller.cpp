/*
 * Records the element's local position as its home, at once or after a delay, and pulls the
 * element towards it on each update while BounceBack is on.
 */
#include "kitchen/input/tool_controller.h"

namespace ovr {

namespace {
constexpr const char* kSetStartPosition = "SetStartPosition";
}

ToolController::ToolController() {
  WantUpdate();
  RegisterOperation(kSetStartPosition, [this] { SetStartPosition(); });
}

void ToolController::Start() {
  if (Delayed_Position) {
    // Until the delayed call records a home, pulling would drag the element towards the default
    // startPos.
    BounceBack = false;
    CallLater(kSetStartPosition, Delay_Timer);
  } else {
    SetStartPosition();
  }
}

void ToolController::SetStartPosition() {
  BounceBack = true;
  startPos = element().localPosition();
}

void ToolController::Update() {
  if (!BounceBack) return;
  Vec3 p = element().localPosition();
  // An offset of 100 shrinks to 92, then 84.64.
  p.x += (startPos.x - p.x) * kPull;
  p.y += (startPos.y - p.y) * kPull;
  element().setLocalPosition(p);
}

}  // namespace ovr
