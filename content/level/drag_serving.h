#pragma once
// Makes a servable item draggable: a collider for the pick-up, the pointer
// follow, the spring home and the drop onto a window or the dustbin.
#include "level/gameplay.h"

namespace ovr {

class PizzaInOven;

void MakeDragServable(Element& item, Gameplay& gameplay);
// An oven's pizzas, and its baking part for dragging a burnt one out.
void MakeOvenDraggable(Element& baking, Element& pizzas, PizzaInOven& bake, Gameplay& gameplay);

}  // namespace ovr
