#pragma once
// A side-topping board: a tap puts its topping on the oldest queued tray
// that has a patty on bun or bread and does not carry the topping yet.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class Salad : public Component {
 public:
  std::string name;                           // the topping child this board shows on a tray
  std::vector<Handle<Element>> PlaceOnBoard;  // the trays; tray k of the plate queue is entry k - 1

  void OnClick();
};

}  // namespace ovr
