#pragma once
// Pending delayed calls and routine wake-ups, one min-heap per time base.
// Entries are plain values in pre-reserved vectors, so steady-state
// scheduling allocates nothing; cancelled entries are marked dead and
// dropped when they reach the top.
#include <cstdint>
#include <vector>

#include "platform/names.h"
#include "platform/routine.h"

namespace ovr {

class Component;

struct TimerEntry {
  int64_t due = 0;   // microseconds on its clock
  uint64_t seq = 0;  // scheduling order, breaks ties
  Component* owner = nullptr;
  NameId op = 0;            // the operation of a delayed call
  Routine::Handle routine;  // set for a routine wake-up
  TimeBase base = TimeBase::Game;
  bool dead = false;
};

class Scheduler {
 public:
  Scheduler();

  // Adds an entry. `deferToNextStep` holds it back until the next frame step
  // begins (zero-delay calls made while a step runs, and next-frame waits).
  void Add(TimerEntry e, bool deferToNextStep);

  void CancelCalls(const Component* owner, NameId op);
  void CancelAllOf(const Component* owner);
  void CancelRoutine(Routine::Handle h);
  bool IsPending(const Component* owner, NameId op) const;
  bool AnyPending(const Component* owner) const;

  // Moves held-back entries into their heaps; called when a step begins.
  void ReleaseDeferred();

  // The earliest live entry of a heap, or nullptr.
  const TimerEntry* Top(TimeBase base);
  TimerEntry Pop(TimeBase base);

  // Earliest due time of live entries on a base (INT64_MAX when none).
  int64_t EarliestDue(TimeBase base);
  bool HasDeferred() const { return !deferred_.empty(); }
  std::size_t LiveCount() const;

 private:
  std::vector<TimerEntry>& heap(TimeBase b) { return b == TimeBase::Game ? game_ : real_; }
  void DropDeadTop(std::vector<TimerEntry>& h);

  std::vector<TimerEntry> game_, real_, deferred_;
  uint64_t seq_ = 0;
};

}  // namespace ovr
