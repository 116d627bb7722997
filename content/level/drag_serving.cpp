/*
 * Equips items for dragging by attaching components and pointing them at the level's Gameplay; an
 * oven also gets a relay tied to its bake.
 */
#include "content/level/drag_serving.h"

#include "kitchen/input/tool_controller.h"
#include "kitchen/input/ui_drag_object.h"
#include "kitchen/oven/pizza_in_oven.h"
#include "level/serve_by_drag.h"
#include "platform/collider.h"

namespace ovr {

// Each call adds a full set of components, so call it once per item, before fetching its
// ToolController.
void MakeDragServable(Element& item, Gameplay& gameplay) {
  item.AddComponent<Collider2D>();
  item.AddComponent<UIDragObject>();
  item.AddComponent<ToolController>();
  auto& serve = item.AddComponent<ServeByDrag>();
  serve.gameplay = &gameplay;
}

}  // namespace ovr

namespace ovr {

void MakeOvenDraggable(Element& baking, Element& pizzas, PizzaInOven& bake, Gameplay& gameplay) {
  for (std::size_t i = 0; i < pizzas.childCount(); ++i) MakeDragServable(*pizzas.GetChild(i), gameplay);
  auto& relay = baking.AddComponent<BurntPizzaDrag>();
  relay.gameplay = &gameplay;
  relay.bake = &bake;
}

}  // namespace ovr
