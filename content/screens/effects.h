#pragma once
// The two effect elements the ParticleManager shows. Both are built hidden
// and carry their own prefab, so the manager can show copies of them.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

inline constexpr int kEffectsSortingOrder = 50;

// A burst of stars that grows and settles ("well done").
Element* BuildAppreciationEffect(World& world, Element& parent);
// A ring of stars around the top of the screen ("level completed").
Element* BuildLevelCompletedEffect(World& world, Element& parent);

}  // namespace ovr::screens
