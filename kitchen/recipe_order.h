#pragma once
// The plate queue of the kitchen: 1-based plate numbers in the order they
// were added; the grill finds the first plate waiting for a patty here.
#include <vector>

#include "core/scene_singleton.h"
#include "platform/component.h"

namespace ovr {

// RecipeOrder::instance is the live screen's queue, or none.
class RecipeOrder : public Component, public SceneSingleton<RecipeOrder> {
 public:
  std::vector<int> Order = std::vector<int>(6, 0);
  int counter = 0;

  void AddRecipe(int cusId);
  void DoneRecipe(int cusId);
  // Empties every slot; `counter` is left as it is.
  void reset();

 protected:
  void Awake() override;
};

}  // namespace ovr
