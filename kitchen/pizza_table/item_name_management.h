#pragma once
// On each topping layer of the pizza table: each time the layer is shown it
// recounts the table's shown children, makes the pizza tappable once it has
// four, and names it from its layers.
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class PizzaOnTable;

class ItemNameManagement : public Component {
 public:
  Handle<PizzaOnTable> m_MyRecipe;  // the table, the parent element's

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace ovr
