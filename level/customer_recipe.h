#pragma once
// On each window's order card: the customer whose order the card shows.
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class CustomerRecipe : public Component {
 public:
  // The card's highlight child, shown while the order waits to be served.
  static constexpr const char* kTick = "Tick";

  Handle<Element> customerToThisRecipe;
};

}  // namespace ovr
