#pragma once
// Base of the components that live for the whole run (GameManager,
// SoundManager, ParticleManager, MenuManager). `Instance` finds the one
// component of type T in the loaded scenes, or makes it on an element of its
// own that survives scene loads. Once that instance has been destroyed at
// application quit the type hands out nothing more, so shutdown code never
// brings a service back to life; every caller checks for none. An instance
// destroyed during the run (its scene unloaded by a scene load) is not a
// quit: the next lookup finds the new scene's instance, or makes one.
//
// T provides `static constexpr const char* kTypeName` for the diagnostics and
// the name of the element made for it.
#include <mutex>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/log_line.h"
#include "platform/object.h"
#include "platform/world.h"

namespace ovr {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance();

 protected:
  Singleton() { RegisterResetHook(); }

  // The live instance going away at application quit ends the type. A stray
  // second instance being destroyed does not: the live one keeps serving.
  void OnDestroy() override {
    T* live = _instance.get();
    if (live != nullptr && live != static_cast<T*>(this)) return;
    _instance.reset();
    if (world().tearingDown()) applicationIsQuitting = true;
  }

  static inline Handle<T> _instance;
  static inline std::recursive_mutex _lock;  // recursive: a new T's Awake may look itself up
  static inline bool applicationIsQuitting = false;

 private:
  // Each world is a new run: forget the previous run's instance and flag.
  static void ResetStatics() {
    _instance.reset();
    applicationIsQuitting = false;
  }
  static void RegisterResetHook() {
    static const bool registered = (World::AddResetHook(&Singleton::ResetStatics), true);
    (void)registered;
  }
};

template <class T>
T* Singleton<T>::Instance() {
  RegisterResetHook();
  World* world = World::Current();
  if (world == nullptr) return nullptr;
  // These two texts are fixed, so they are written as they stand, without a place.
  if (applicationIsQuitting) {
    world->log().Warning("[Singleton] Instance '" + std::string(T::kTypeName) +
                         "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(_lock);
  if (!_instance) {
    std::vector<T*> found = world->ComponentsOfType<T>();
    _instance.reset(found.empty() ? nullptr : found.front());
    if (found.size() > 1) {
      world->log().Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
          "scene might fix it.");
      return _instance.get();
    }
    if (!_instance) {
      const std::string type = T::kTypeName;
      if (world->tearingDown()) {
        // Making a service while the world is being destroyed would only leak it.
        LogWarning(world->log(), "Singleton", "No '" + type + "' while the game shuts down - returning null.");
        return nullptr;
      }
      Element* holder = world->CreateElement("(singleton) " + type);
      T& made = holder->AddComponent<T>();
      _instance.reset(&made);
      world->KeepAcrossLoads(holder);
      LogInfo(world->log(), "Singleton",
              "An instance of " + type + " is needed in the scene, so '" + holder->name() +
                  "' was created to survive scene loads.");
    }
  }
  return _instance.get();
}

}  // namespace ovr
