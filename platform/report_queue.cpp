/*
 * Holds callbacks with a due time and runs them one by one once that time has come. The mutex
 * guards the list, the sequence counter and the waker. It is released before a callback or the
 * waker is called, so either may use the queue again.
 */
#include "platform/report_queue.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ovr {

void ReportQueue::Push(int64_t due, Report report) {
  std::lock_guard<std::mutex> guard(mutex_);
  entries_.push_back(Entry{due, seq_++, std::move(report)});
}

void ReportQueue::Post(Report report) {
  // The smallest time is due at any clock value and sorts ahead of later ones.
  Push(std::numeric_limits<int64_t>::min(), std::move(report));
  std::function<void()> waker;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    waker = waker_;
  }
  if (waker) waker();
}

void ReportQueue::PostAt(int64_t realMicros, Report report) { Push(realMicros, std::move(report)); }

void ReportQueue::RunDue(int64_t nowMicros) {
  for (;;) {
    Report next;
    {
      // Searching afresh each round picks up what the last report posted. With dues 5, 3, 3 at
      // time 4, the two 3s run in posting order and 5 stays. nowMicros is fixed, so a report that
      // reposts itself needs a later due time for the loop to end.
      std::lock_guard<std::mutex> guard(mutex_);
      auto best = entries_.end();
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->due <= nowMicros &&
            (best == entries_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)))
          best = it;
      if (best == entries_.end()) return;
      next = std::move(best->report);
      entries_.erase(best);
    }
    // Run outside the lock: a report may post more.
    if (next) next();
  }
}

int64_t ReportQueue::EarliestDue() const {
  std::lock_guard<std::mutex> guard(mutex_);
  int64_t best = std::numeric_limits<int64_t>::max();
  for (const Entry& e : entries_) best = std::min(best, e.due);
  return best;
}

bool ReportQueue::empty() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return entries_.empty();
}

std::size_t ReportQueue::size() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return entries_.size();
}

void ReportQueue::SetWaker(std::function<void()> waker) {
  std::lock_guard<std::mutex> guard(mutex_);
  waker_ = std::move(waker);
}

}  // namespace ovr
