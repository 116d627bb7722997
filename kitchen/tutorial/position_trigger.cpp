/*
 * Runs the delayed events as routines, one per start or matching contact, so several waits can
 * overlap.
 */
#include "kitchen/tutorial/position_trigger.h"

#include "platform/world.h"

namespace ovr {

void PositionTrigger::Start() { StartRoutine(RaiseAfter(start, delayStart)); }

void PositionTrigger::OnTriggerEnter(const Element& other) {
  if (other.tag() != tagToTrigger) return;
  StartRoutine(RaiseAfter(TriggerEnter, delayTrigger));
}

void PositionTrigger::ChangeTime(float timeScale) { world().clock().setTimeScale(timeScale); }

// The event is held by reference across the wait, so pass a member, not a temporary.
Routine PositionTrigger::RaiseAfter(const Notification& event, float seconds) {
  co_await WaitGameTime{seconds};
  event.Raise();
}

}  // namespace ovr
