// The arrival queue.
#include "core/id_queue.h"
#include "level/customer_order.h"
#include "platform/world.h"

namespace ovr {

// Registered (and emptied) as soon as the element is live rather than before
// its first frame, so bindings that run earlier already find it.
void customerOrder::Awake() {
  BecomeInstance();
  counter = 0;
}

void customerOrder::addCustomer(int cusId) { QueueAdd(Order, counter, cusId, world().log(), "arrival queue"); }

void customerOrder::DoneCustomer(int cusId) { QueueRemove(Order, counter, cusId, world().log(), "arrival queue"); }

}  // namespace ovr
