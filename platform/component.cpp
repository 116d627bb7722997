/*
 * Runs a component's named operations and its coroutines on top of the world's scheduler. Delayed
 * calls and routine waits both become timer entries due on the game or the real clock: a call
 * carries the id of its operation, a routine wait carries the coroutine handle. The component owns
 * the coroutine frames listed in routines_ and destroys them when they finish or are stopped. A
 * stop asked for while a routine's own body runs is only recorded, and takes effect once control
 * returns to ResumeRoutine.
 */
#include "platform/component.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/world.h"

namespace ovr {

Component::~Component() {
  // A coroutine handle does not free its frame by itself, so the frames still suspended are
  // destroyed here.
  for (auto h : routines_) h.destroy();
  routines_.clear();
}

const Clock& Component::time() const { return world().clock(); }

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  world().MarkTreeChanged();
  // On an inactive element only the flag changes, since the component cannot be live there.
  if (element_->activeInScene()) world().SyncComponent(this);
}

void Component::WantUpdate() {
  if (wantsUpdate_) return;
  wantsUpdate_ = true;
  // Registered already: join the update list now. Before that (in the
  // constructor) registration reads the flag.
  if (element_ && typeSlot_ != SIZE_MAX && !destroyedHooksRun_) world().AddUpdatable(this);
}

void Component::SetUpdateIdle(bool idle) {
  if (updateIdle_ == idle) return;
  updateIdle_ = idle;
  if (element_) world().RefreshUpdateReady(this);
}

// ---- delayed calls

void Component::CallLater(std::string_view op, float seconds) { CallLater(InternName(op), seconds); }

void Component::CallLater(NameId op, float seconds) { Schedule(op, seconds, TimeBase::Game); }

void Component::CallLaterRealtime(std::string_view op, float seconds) {
  Schedule(InternName(op), seconds, TimeBase::Real);
}

void Component::Schedule(NameId op, float seconds, TimeBase base) {
  if (destroyRequested() || destroyedHooksRun_) return;
  World& w = world();
  const std::optional<int64_t> delay = DelayMicros(seconds);
  if (!delay) {
    w.log().Error("CallLater('" + NameText(op) + "', " + std::to_string(seconds) + ") on element '" + element_->name() +
                  "': the delay is not a finite number; the call is not scheduled");
    return;
  }
  TimerEntry e;
  // Due times are absolute on the chosen clock: 0.5 s asked for at 2,000,000 us falls due at
  // 2,500,000.
  e.due = (base == TimeBase::Game ? w.clock().gameMicros() : w.clock().realMicros()) + *delay;
  e.owner = this;
  e.op = op;
  e.base = base;
  // A zero delay made while a step runs waits for the next step.
  w.scheduler().Add(e, w.inStep() && *delay == 0);
}

void Component::CancelCalls(std::string_view op) { CancelCalls(InternName(op)); }
void Component::CancelCalls(NameId op) { world().scheduler().CancelCalls(this, op); }

void Component::CancelCalls() {
  // Only delayed calls: routine wake-ups of this component stay.
  for (auto& [id, fn] : operations_) world().scheduler().CancelCalls(this, id);
}

bool Component::HasPendingCall(std::string_view op) const {
  return world().scheduler().IsPending(this, InternName(op));
}

bool Component::HasPendingCall() const {
  // Goes through the registered operations, so a call scheduled under an unregistered name does
  // not count.
  for (auto& [id, fn] : operations_)
    if (world().scheduler().IsPending(this, id)) return true;
  return false;
}

void Component::RegisterOperation(std::string_view name, std::function<void()> fn) {
  NameId id = InternName(name);
  for (auto& [k, f] : operations_)
    if (k == id) {
      // Registering a name again replaces the function but keeps the id, so callers holding that
      // id reach the new one.
      f = std::move(fn);
      return;
    }
  operations_.emplace_back(id, std::move(fn));
}

bool Component::CallOperation(NameId op) {
  for (auto& [k, f] : operations_)
    if (k == op) {
      f();
      return true;
    }
  world().log().Warning("No operation named '" + NameText(op) + "' on element '" + element_->name() + "'");
  return false;
}

// ---- step routines

void Component::RegisterRoutine(std::string_view name, std::function<Routine()> factory) {
  NameId id = InternName(name);
  for (auto& [k, f] : routineFactories_)
    if (k == id) {
      f = std::move(factory);
      return;
    }
  routineFactories_.emplace_back(id, std::move(factory));
}

RoutineId Component::StartRoutine(Routine r, std::string_view name) {
  // From here the frame belongs to this component, and each path below must either list it or
  // destroy it.
  Routine::Handle h = r.release();
  if (!h) return {};
  if (!element_->activeInScene() || destroyRequested() || destroyedHooksRun_) {
    // An inactive element runs no routines: hiding it would end them at once.
    h.destroy();
    return {};
  }
  auto& p = h.promise();
  p.owner = this;
  p.name = name.empty() ? 0 : InternName(name);
  p.id = ++world().nextRoutineId_;
  // Listed before the first resume, so that the body can stop itself by id or name and
  // FinishRoutine can find it.
  routines_.push_back(h);
  // Copied before resuming: a routine that ends without waiting has its frame destroyed, and `p`
  // with it.
  RoutineId id{p.id};
  ResumeRoutine(h);
  return id;
}

RoutineId Component::StartRoutine(std::string_view name) {
  NameId id = InternName(name);
  for (auto& [k, f] : routineFactories_)
    if (k == id) return StartRoutine(f(), name);
  world().log().Warning("No routine named '" + std::string(name) + "' on element '" + element_->name() + "'");
  return {};
}

void Component::ResumeRoutine(Routine::Handle h) {
  auto& p = h.promise();
  // While this is set, the stop methods leave the frame alone; destroying a coroutine that is
  // executing is undefined behaviour.
  p.running = true;
  h.resume();
  p.running = false;
  if (h.done() || p.stopRequested) FinishRoutine(h);
}

void Component::FinishRoutine(Routine::Handle h) {
  auto it = std::find(routines_.begin(), routines_.end(), h);
  // A handle no longer listed was finished earlier; going on would destroy its frame twice.
  if (it == routines_.end()) return;
  routines_.erase(it);
  // The pending wake-up goes before the frame does, or the scheduler would be left with a dangling
  // handle.
  world().scheduler().CancelRoutine(h);
  h.destroy();
}

void Component::StopRoutine(RoutineId id) {
  for (auto h : routines_)
    if (h.promise().id == id.value) {
      if (h.promise().running)
        h.promise().stopRequested = true;  // ends when it next waits
      else
        FinishRoutine(h);
      return;
    }
}

void Component::StopRoutine(std::string_view name) {
  NameId id = InternName(name);
  // Ids are gathered first because StopRoutine erases from routines_, which would invalidate the
  // loop's iterators.
  std::vector<RoutineId> ids;
  for (auto h : routines_)
    if (h.promise().name == id) ids.push_back({h.promise().id});
  for (auto r : ids) StopRoutine(r);
}

void Component::StopAllRoutines() { StopAllRoutinesNow(); }

void Component::StopAllRoutinesNow() {
  if (routines_.empty()) return;
  std::vector<Routine::Handle> list;
  // Destroying a frame runs the destructors of its locals; with the list swapped out, they cannot
  // disturb this loop by changing routines_.
  list.swap(routines_);
  for (auto h : list) {
    if (h.promise().running) {
      h.promise().stopRequested = true;
      // Put back so that FinishRoutine finds it when its body next suspends or ends.
      routines_.push_back(h);
    } else {
      world().scheduler().CancelRoutine(h);
      h.destroy();
    }
  }
}

bool Component::IsRoutineRunning(std::string_view name) const {
  NameId id = InternName(name);
  // A routine that has been told to stop counts as ended here, though it stays listed until it
  // suspends.
  for (auto h : routines_)
    if (h.promise().name == id && !h.promise().stopRequested) return true;
  return false;
}

namespace detail {
void ScheduleRoutineWake(Routine::Handle h, double seconds, TimeBase base, WakeStep step) {
  auto& p = h.promise();
  // A stopping routine needs no wake-up: ResumeRoutine destroys it as soon as it suspends.
  if (p.stopRequested || !p.owner) return;
  World& w = p.owner->world();
  const std::optional<int64_t> delay = DelayMicros(seconds);
  if (!delay) {
    // Nothing would ever wake it: the routine ends at this wait.
    w.log().Error("a routine on element '" + p.owner->element().name() + "' waits " + std::to_string(seconds) +
                  " s: the wait is not a finite number; the routine ends");
    p.stopRequested = true;
    return;
  }
  TimerEntry e;
  e.base = base;
  e.due = (base == TimeBase::Real ? w.clock().realMicros() : w.clock().gameMicros()) + *delay;
  e.owner = p.owner;
  e.routine = h;
  // An explicit next-step wait is deferred whatever its delay, a plain wait only if it is zero and
  // made during a step.
  w.scheduler().Add(e, step == WakeStep::NextStep || (w.inStep() && *delay == 0));
}
}  // namespace detail

}  // namespace ovr
