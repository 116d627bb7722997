/*
 * Reveals each station whose recipe list holds the asked name; it hides none, so calls add up.
 */
#include "kitchen/stations.h"

#include <algorithm>

namespace ovr {

void KitchenStations::Need(std::string_view recipe) {
  for (Station& s : stations)
    if (s.element && std::find(s.recipes.begin(), s.recipes.end(), recipe) != s.recipes.end())
      s.element->SetActive(true);
}

}  // namespace ovr
