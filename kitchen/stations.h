#pragma once
// Which kitchen stations a level shows. Every station is built hidden with
// the recipes it makes; the level shows those whose recipes its customers
// can order (the drawn orders at level start, an extra customer's order when
// it is granted), so no station stands idle for nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class KitchenStations : public Component {
 public:
  struct Station {
    Handle<Element> element;
    std::vector<std::string> recipes;  // what it makes
  };
  std::vector<Station> stations;  // scene data

  // Shows every station that makes `recipe`; pizzas and unknown recipes show nothing.
  void Need(std::string_view recipe);
};

}  // namespace ovr
