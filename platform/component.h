#pragma once
// Base of all behaviour. The world calls the hooks with the usual component
// engine rules: Awake once when the element is first active in the scene,
// OnEnable/OnDisable on every change of "active and enabled", Start once
// before the first Update, OnDestroy once at the end of the frame in which it
// was destroyed (only if Awake ran). Nothing runs on a destroyed component.
// Live components also hear the application's focus and pause changes.
#include <cstdint>
#include <functional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/element.h"
#include "platform/names.h"
#include "platform/routine.h"
#include "platform/scheduler.h"

namespace ovr {

class Clock;

class Component : public Object {
 public:
  ~Component() override;

  Element& element() const { return *element_; }
  World& world() const { return element_->world(); }
  const Clock& time() const;

  // The component's own enabled flag (the element must also be active).
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isLive() const { return live_; }
  bool started() const { return started_; }

  // Delayed calls of operations registered by name (game time). A positive
  // delay is at least one clock tick, a negative one counts as 0, and a NaN
  // or infinite one is refused with a log line.
  void CallLater(std::string_view op, float seconds);
  void CallLater(NameId op, float seconds);
  void CallLaterRealtime(std::string_view op, float seconds);
  void CancelCalls(std::string_view op);
  void CancelCalls(NameId op);
  void CancelCalls();
  bool HasPendingCall(std::string_view op) const;
  bool HasPendingCall() const;
  // Runs a registered operation now; false when no operation has that name.
  bool CallOperation(NameId op);
  bool CallOperation(std::string_view op) { return CallOperation(InternName(op)); }

  // Step routines. A routine starts at once and runs to its first wait.
  // Starting on an inactive element does nothing and returns none.
  RoutineId StartRoutine(Routine r, std::string_view name = {});
  RoutineId StartRoutine(std::string_view name);  // a routine registered by name
  void StopRoutine(RoutineId id);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;
  std::size_t RunningRoutineCount() const { return routines_.size(); }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application gained (true) or lost the focus; then, paused (true:
  // gone to the background) or resumed (false: back in the foreground).
  virtual void OnFocusChanged(bool /*focused*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}

  // Only components that ask for it get Update calls: from the constructor,
  // or later (Awake, Start, any operation), from the next Update pass on.
  void WantUpdate();
  // A component whose Update would do nothing (a stopped tween) says so, and
  // the frame skips it until it says otherwise; it costs nothing then.
  void SetUpdateIdle(bool idle);
  // GetComponent<T> on the own element, kept in `cache` while that component
  // lives: for lookups made every frame.
  template <class T>
  T* CachedSibling(Handle<T>& cache) const {
    if (T* t = cache.get()) return t;
    T* t = element_->GetComponent<T>();
    cache.reset(t);
    return t;
  }
  void RegisterOperation(std::string_view name, std::function<void()> fn);
  void RegisterOperation(NameId name, std::function<void()> fn) { RegisterOperation(NameText(name), std::move(fn)); }
  void RegisterRoutine(std::string_view name, std::function<Routine()> factory);

 private:
  friend class World;
  friend class Element;
  friend void detail::ScheduleRoutineWake(Routine::Handle, double, TimeBase, WakeStep);

  // What the world's ready bit for this component caches: live, started,
  // not being destroyed and not idle.
  bool ShouldUpdate() const { return live_ && started_ && !destroyRequested() && !updateIdle_; }
  void Schedule(NameId op, float seconds, TimeBase base);
  void ResumeRoutine(Routine::Handle h);
  void FinishRoutine(Routine::Handle h);
  void StopAllRoutinesNow();

  Element* element_ = nullptr;
  std::type_index type_ = typeid(void);
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool wantsUpdate_ = false;
  bool updateIdle_ = false;
  bool destroyedHooksRun_ = false;
  std::size_t updateSlot_ = SIZE_MAX;  // index in the world's update list
  std::size_t typeSlot_ = SIZE_MAX;    // index in the world's list of its type
  std::vector<std::pair<NameId, std::function<void()>>> operations_;
  std::vector<std::pair<NameId, std::function<Routine()>>> routineFactories_;
  std::vector<Routine::Handle> routines_;
};

}  // namespace ovr
