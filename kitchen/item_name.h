#pragma once
// Marks an orderable item of an order card with its recipe name and coin value.
#include <cstdint>
#include <string>

#include "platform/component.h"

namespace ovr {

class ItemName : public Component {
 public:
  std::string recipeName;  // scene data: what a served item must be named
  int32_t value = 0;       // scene data; the item prices overwrite it from the saved prices
};

}  // namespace ovr
