#pragma once
// Keyboard play in a level: every tappable station has a physical key
// (kStationKeys in station_keys.cpp), laid out as the kitchen is: the ten
// ingredient buttons on the digit row, and letters in three rows for the
// table, ovens, serving places and trays (top), the machines, grill places
// and lower tray (middle), and the drawers, salad board and dustbin (bottom).
// A key acts as a tap on the station's centre.
//
// "key.<station> = <key>" in settings.ini moves a station's key. A moved key
// that clashes with another station's, or that is not a key the game lets
// stations have, is refused with a log line, and the station keeps its own.
#include <span>
#include <string_view>
#include <vector>

#include "platform/element.h"
#include "platform/keys.h"
#include "platform/world.h"

namespace ovr::levelcontent {

struct StationKey {
  std::string_view station;  // the name after "key." in the settings
  std::string_view path;     // under the kitchen
  std::string_view key;      // the default, a US-layout key name
};

std::span<const StationKey> StationKeys();

// Each station's key: the defaults, with the settings' moves that don't clash.
std::vector<KeyCode> ResolveStationKeys(World& world);

// Puts the keys on the kitchen's stations and builds their hints ("KeyHints").
void BindStationKeys(World& world, Element& kitchen);

}  // namespace ovr::levelcontent
