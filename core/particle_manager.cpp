/*
 * Shows an effect at a position and starts a routine that ends it after its lifetime. The
 * `Instance` flag picks the path: reuse the given element and hide it, or build a copy and destroy
 * it.
 */
#include "core/particle_manager.h"

#include "core/prefab_link.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {

Element* ParticleManager::ShowParticle(Element* current_particle, float lifetime, Vec3 position, bool Instance) {
  if (current_particle == nullptr) {
    LogWarning(world().log(), "ParticleManager", "ShowParticle without an effect");
    return nullptr;
  }
  if (!element().activeInScene() || destroyRequested()) {
    // The routine that ends the effect could not run: it would stay for good.
    world().log().Warning("[ParticleManager] '" + current_particle->name() +
                          "' is not shown: the effects manager is hidden");
    return nullptr;
  }
  if (!Instance) {
    current_particle->setWorldPosition(position);
    current_particle->SetActive(true);
    StartRoutine(HideAfter(current_particle, lifetime));
    return current_particle;
  }
  auto* link = current_particle->GetComponent<PrefabLink>();
  if (link == nullptr || !link->prefab) {
    LogError(world().log(), "ParticleManager", "'" + current_particle->name() + "' has no prefab to copy it from");
    return nullptr;
  }
  // The copy comes from the prefab, so changes made to the original since it was built are not
  // carried over; rotation, position and visibility are therefore set here.
  Element* copy = world().BuildFromPrefab(link->prefab, current_particle->parent());
  if (copy == nullptr) return nullptr;
  copy->setRotation(0);
  copy->setWorldPosition(position);
  copy->SetActive(true);
  StartRoutine(DestroyAfter(copy, lifetime));
  return copy;
}

// Holds a handle across the wait because the effect may be destroyed earlier, for example along
// with its parent; the routine then does nothing.
Routine ParticleManager::DestroyAfter(Handle<Element> target, float seconds) {
  co_await WaitGameTime{seconds};
  if (Element* e = target.get()) world().Destroy(e);
}

Routine ParticleManager::HideAfter(Handle<Element> target, float seconds) {
  co_await WaitGameTime{seconds};
  if (Element* e = target.get()) e->SetActive(false);
}

}  // namespace ovr
