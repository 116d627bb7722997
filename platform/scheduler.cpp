/*
 * Keeps timers in two binary heaps, one per clock, plus a plain list of entries held back until
 * the next step. Add files an entry in one of the three, and ReleaseDeferred moves the held ones
 * into the heaps. Cancelling only marks entries dead, so queries skip them and Top and Pop discard
 * them as they surface.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <limits>

namespace ovr {
namespace {
// Min-heap order: earlier due first, then earlier scheduling.
bool Later(const TimerEntry& a, const TimerEntry& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

template <class Pred>
void KillIf(std::vector<TimerEntry>& v, Pred p) {
  // Leaves due and seq alone, so the heap order stays valid without a rebuild.
  for (auto& e : v)
    if (!e.dead && p(e)) e.dead = true;
}
}  // namespace

Scheduler::Scheduler() {
  game_.reserve(1024);
  real_.reserve(256);
  deferred_.reserve(256);
}

void Scheduler::Add(TimerEntry e, bool deferToNextStep) {
  // Numbered even when held back, so equal due times still run in the order added: seq 5, released
  // after seq 6 was pushed, comes out first.
  e.seq = ++seq_;
  e.dead = false;
  if (deferToNextStep) {
    deferred_.push_back(e);
    return;
  }
  auto& h = heap(e.base);
  h.push_back(e);
  std::push_heap(h.begin(), h.end(), Later);
}

void Scheduler::ReleaseDeferred() {
  for (auto& e : deferred_) {
    if (e.dead) continue;
    auto& h = heap(e.base);
    h.push_back(e);
    std::push_heap(h.begin(), h.end(), Later);
  }
  deferred_.clear();
}

void Scheduler::CancelCalls(const Component* owner, NameId op) {
  // Routine wake-ups are left out; CancelAllOf takes those too.
  auto p = [&](const TimerEntry& e) { return e.owner == owner && !e.routine && e.op == op; };
  KillIf(game_, p);
  KillIf(real_, p);
  KillIf(deferred_, p);
}

void Scheduler::CancelAllOf(const Component* owner) {
  auto p = [&](const TimerEntry& e) { return e.owner == owner; };
  KillIf(game_, p);
  KillIf(real_, p);
  KillIf(deferred_, p);
}

void Scheduler::CancelRoutine(Routine::Handle h) {
  auto p = [&](const TimerEntry& e) { return e.routine == h; };
  KillIf(game_, p);
  KillIf(real_, p);
  KillIf(deferred_, p);
}

bool Scheduler::IsPending(const Component* owner, NameId op) const {
  auto p = [&](const TimerEntry& e) { return !e.dead && e.owner == owner && !e.routine && e.op == op; };
  return std::any_of(game_.begin(), game_.end(), p) || std::any_of(real_.begin(), real_.end(), p) ||
         std::any_of(deferred_.begin(), deferred_.end(), p);
}

bool Scheduler::AnyPending(const Component* owner) const {
  auto p = [&](const TimerEntry& e) { return !e.dead && e.owner == owner; };
  return std::any_of(game_.begin(), game_.end(), p) || std::any_of(real_.begin(), real_.end(), p) ||
         std::any_of(deferred_.begin(), deferred_.end(), p);
}

void Scheduler::DropDeadTop(std::vector<TimerEntry>& h) {
  while (!h.empty() && h.front().dead) {
    std::pop_heap(h.begin(), h.end(), Later);
    h.pop_back();
  }
}

// The pointer leads into the heap's vector, so the next Add, Pop or ReleaseDeferred may invalidate
// it.
const TimerEntry* Scheduler::Top(TimeBase base) {
  auto& h = heap(base);
  DropDeadTop(h);
  return h.empty() ? nullptr : &h.front();
}

// Needs a live entry on this base. pop_heap moves the earliest one to the back, where it is copied
// out.
TimerEntry Scheduler::Pop(TimeBase base) {
  auto& h = heap(base);
  DropDeadTop(h);
  std::pop_heap(h.begin(), h.end(), Later);
  TimerEntry e = h.back();
  h.pop_back();
  return e;
}

int64_t Scheduler::EarliestDue(TimeBase base) {
  const TimerEntry* t = Top(base);
  return t ? t->due : std::numeric_limits<int64_t>::max();
}

std::size_t Scheduler::LiveCount() const {
  std::size_t n = 0;
  for (const auto* v : {&game_, &real_, &deferred_})
    for (const auto& e : *v) n += e.dead ? 0 : 1;
  return n;
}

}  // namespace ovr
