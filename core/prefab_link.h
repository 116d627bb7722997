#pragma once
// Remembers the prefab that built an element, so that copies of the element
// can be made later (the engine copies an element by running its prefab again).
#include "platform/component.h"
#include "platform/world.h"

namespace ovr {

class PrefabLink : public Component {
 public:
  Prefab prefab;
};

}  // namespace ovr
