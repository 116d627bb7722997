#pragma once
// A callback that calls a member function of a scene object through a weak
// handle: once the object is destroyed the callback does nothing. The usual
// way to connect an event (a click, a tween's end, a flag change) to the
// component that reacts to it:
//
//   button.AddListener(WeakCall(&gameplay, &Gameplay::OnPlay));
//   animator.OnChanged(WeakCall(this, &OvenDoor::OnFlag));
#include "platform/object.h"

namespace ovr {

template <class T, class... Args>
auto WeakCall(T* target, void (T::*method)(Args...)) {
  return [handle = Handle<T>(target), method](Args... args) {
    if (T* t = handle.get()) (t->*method)(args...);
  };
}

}  // namespace ovr
