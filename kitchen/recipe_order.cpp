// The plate queue.
#include "kitchen/recipe_order.h"

#include <algorithm>

#include "core/id_queue.h"
#include "platform/world.h"

namespace ovr {

void RecipeOrder::Awake() {
  BecomeInstance();
  counter = 0;
}

void RecipeOrder::AddRecipe(int cusId) { QueueAdd(Order, counter, cusId, world().log(), "plate queue"); }

void RecipeOrder::DoneRecipe(int cusId) { QueueRemove(Order, counter, cusId, world().log(), "plate queue"); }

// Zero can stand for an empty slot because plate numbers start at 1; the vector keeps its length.
void RecipeOrder::reset() { std::fill(Order.begin(), Order.end(), 0); }

}  // namespace ovr
