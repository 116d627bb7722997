#pragma once
// Base of the components a loaded scene has one live instance of (the level
// screen, its queues, the tutorial). `instance` is a weak handle, as
// Singleton's is: it reads as none once that component has been destroyed,
// and each new world starts without one, so nothing can dangle and no class
// needs clearing code of its own. Unlike Singleton, nothing is ever made on
// demand: the component takes the place with BecomeInstance() when it goes
// live (a newer one replaces an older one).
#include "platform/object.h"
#include "platform/world.h"

namespace ovr {

template <class T>
class SceneSingleton {
 public:
  static inline Handle<T> instance;

 protected:
  SceneSingleton() { RegisterResetHook(); }
  ~SceneSingleton() = default;

  void BecomeInstance() { instance.reset(static_cast<T*>(this)); }

 private:
  static void RegisterResetHook() {
    static const bool registered = (World::AddResetHook([] { instance.reset(); }), true);
    (void)registered;
  }
};

}  // namespace ovr
