#pragma once
// Step routines: C++20 coroutines owned by a component. A routine runs at once
// up to its first wait, then the world's frame step resumes it when its wait
// is due. It ends when its component's element is hidden or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/names.h"

namespace ovr {

class Component;

class Routine {
 public:
  struct promise_type {
    Component* owner = nullptr;
    NameId name = 0;
    uint64_t id = 0;
    bool running = false;
    bool stopRequested = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// Identifies a started routine; 0 means none.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

// The clock a delayed call or a routine's wait counts on.
enum class TimeBase : uint8_t { Game, Real };
// When a wait that is already due wakes: within the running step, or not
// before the next one.
enum class WakeStep : uint8_t { WhenDue, NextStep };

namespace detail {
// Registers a wake-up of the suspended routine; defined in component.cpp.
void ScheduleRoutineWake(Routine::Handle h, double seconds, TimeBase base, WakeStep step);
}  // namespace detail

// co_await WaitGameTime{0.05f}: resume after that much game time.
struct WaitGameTime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::ScheduleRoutineWake(h, seconds, TimeBase::Game, WakeStep::WhenDue);
  }
  void await_resume() const noexcept {}
};

// co_await WaitRealTime{1}: resume after that much real time (ignores the time scale).
struct WaitRealTime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::ScheduleRoutineWake(h, seconds, TimeBase::Real, WakeStep::WhenDue);
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume in the next frame step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::ScheduleRoutineWake(h, 0, TimeBase::Game, WakeStep::NextStep); }
  void await_resume() const noexcept {}
};

}  // namespace ovr
