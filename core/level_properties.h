#pragma once
// The numbers a level button of the level list carries into level play.
#include <cstdint>

#include "platform/component.h"

namespace ovr {

struct LevelNumbers {
  int32_t levelNumber = 0;
  int32_t totalCustomersInLevel = 0;
};

// A plain record on each level button; both fields are scene data.
class LevelProperties : public Component {
 public:
  int32_t levelNumber = 0;            // the level the button starts, 1 to 10
  int32_t totalCustomersInLevel = 0;  // customers of that level

  LevelNumbers numbers() const { return {levelNumber, totalCustomersInLevel}; }
};

}  // namespace ovr
