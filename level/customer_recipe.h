#pragma once
// On each window's order card: the customer whose order the card shows.
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class CustomerRecipe : public Component {
 public:
  Handle<Element> customerToThisRecipe;
};

}  // namespace ovr
