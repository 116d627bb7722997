#pragma once
// The main thread's queue of reports from services that work on their own
// (the ad service's load results, rewards and closings). Any thread may post;
// the world's frame step runs the due reports on the main thread, after its
// delayed calls and before its per-frame updates. A post from another thread
// calls the waker, so an idle window loop steps at once instead of waiting
// for the next input.
//
// Reports can also be posted for a later moment of the world's real clock
// (a simulated service's delays); reports due at the same time run in the
// order they were posted.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace ovr {

class ReportQueue {
 public:
  using Report = std::function<void()>;

  // Due at once (the next step). Safe from any thread.
  void Post(Report report);
  // Due at `realMicros` on the world's real clock (main thread).
  void PostAt(int64_t realMicros, Report report);

  // Runs, in due order, every report due at or before `nowMicros`, including
  // those that running reports post for that span. Main thread only.
  void RunDue(int64_t nowMicros);

  // Earliest due time (INT64_MIN for a report due at once, INT64_MAX: none).
  int64_t EarliestDue() const;
  bool empty() const;
  std::size_t size() const;

  // Called after every Post (from the posting thread); must be thread-safe.
  void SetWaker(std::function<void()> waker);

 private:
  struct Entry {
    int64_t due;
    uint64_t seq;
    Report report;
  };
  void Push(int64_t due, Report report);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;  // unsorted; small
  uint64_t seq_ = 0;
  std::function<void()> waker_;
};

}  // namespace ovr
