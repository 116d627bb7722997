#pragma once
// The arrival queue: the ids of the windows with waiting customers, oldest
// first (id = 1-based position of the window's order card in
// Gameplay::customersRecipe). Serving offers an item in this order.
#include <vector>

#include "core/scene_singleton.h"
#include "platform/component.h"

namespace ovr {

// customerOrder::instance is the live screen's queue, or none.
class customerOrder : public Component, public SceneSingleton<customerOrder> {
 public:
  std::vector<int> Order = std::vector<int>(3, 0);
  int counter = 0;

  void addCustomer(int cusId);
  void DoneCustomer(int cusId);

 protected:
  void Awake() override;
};

}  // namespace ovr
