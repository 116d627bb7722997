#pragma once
// Shows a visual effect for a while: a copy of an effect element that is
// destroyed afterwards, or the element itself, hidden afterwards.
#include "core/singleton.h"
#include "platform/element.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace ovr {

class ParticleManager : public Singleton<ParticleManager> {
 public:
  static constexpr const char* kTypeName = "ParticleManager";

  Handle<Element> Appreciation;    // scene data
  Handle<Element> LevelCompleted;  // scene data

  // With `Instance` true: a copy of `current_particle` (made from its
  // PrefabLink, beside the original) at `position`, destroyed `lifetime` game
  // seconds later. With `Instance` false: the element itself is moved there,
  // shown, and hidden `lifetime` seconds later. Returns the element shown, or
  // nullptr when there is nothing to show, or when this manager's element is
  // hidden (its routines can't run, so nothing would end the effect).
  Element* ShowParticle(Element* current_particle, float lifetime, Vec3 position, bool Instance);

 private:
  Routine DestroyAfter(Handle<Element> target, float seconds);
  Routine HideAfter(Handle<Element> target, float seconds);
};

}  // namespace ovr
