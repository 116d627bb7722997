// The arrival queue and the plate queue.
#include <algorithm>

#include "level/customer_order.h"
#include "level/id_queue.h"
#include "level/recipe_order.h"
#include "platform/world.h"

namespace ovr {

// Registered (and emptied) as soon as the element is live rather than before
// its first frame, so bindings that run earlier already find it.
void customerOrder::Awake() {
  BecomeInstance();
  counter = 0;
}

void customerOrder::addCustomer(int cusId) { QueueAdd(Order, counter, cusId, world().log(), "arrival queue"); }

void customerOrder::DoneCustomer(int cusId) {
  QueueRemove(Order, counter, cusId, world().log(), "arrival queue");
}

void RecipeOrder::Awake() {
  BecomeInstance();
  counter = 0;
}

void RecipeOrder::AddRecipe(int cusId) { QueueAdd(Order, counter, cusId, world().log(), "plate queue"); }

void RecipeOrder::DoneRecipe(int cusId) { QueueRemove(Order, counter, cusId, world().log(), "plate queue"); }

void RecipeOrder::reset() { std::fill(Order.begin(), Order.end(), 0); }

}  // namespace ovr
