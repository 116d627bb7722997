#pragma once
// A callback that calls a member function of a scene object through a weak
// handle: once the object is destroyed the callback does nothing. The usual
// way to connect an event (a click, a tween's end, a flag change) to the
// component that reacts to it:
//
//   button.AddListener(WeakCall(&gameplay, &Gameplay::OnPlay));
//   animator.OnChanged(WeakCall(this, &OvenDoor::OnFlag));
//   tray.AddListener(WeakCall(&gameplay, &Gameplay::OnTrayTap, trayElement));
#include <type_traits>

#include "platform/object.h"

namespace ovr {

template <class T, class... Args>
auto WeakCall(T* target, void (T::*method)(Args...)) {
  return [handle = Handle<T>(target), method](Args... args) {
    if (T* t = handle.get()) (t->*method)(args...);
  };
}

// The same for a method taking one scene object, given here and kept by a
// weak handle as well: the callback calls method(arg) while both live.
template <class T, class A>
auto WeakCall(T* target, void (T::*method)(A*), std::type_identity_t<A>* arg) {
  return [handle = Handle<T>(target), method, argument = Handle<A>(arg)] {
    T* t = handle.get();
    A* a = argument.get();
    if (t && a) (t->*method)(a);
  };
}

}  // namespace ovr
