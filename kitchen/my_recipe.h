#pragma once
// Marks a prepared, servable item with the recipe it satisfies.
#include <string>

#include "platform/component.h"

namespace ovr {

class MyRecipe : public Component {
 public:
  std::string myRecipe;  // scene data; "" for an unfinished pizza
};

}  // namespace ovr
