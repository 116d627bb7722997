#pragma once
// The side stations' first-time hints ("StationHints" under the kitchen),
// each beside its station, by the tutorial's placement rule.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr {
class StationHints;
}

namespace ovr::kitchen {

// Built after the side stations, so the plates draw over them.
StationHints& BuildStationHints(World& world, Element& kitchen);

}  // namespace ovr::kitchen
