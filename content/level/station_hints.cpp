#include "content/level/station_hints.h"

#include <string>

#include "content/level/kitchen_tutorial.h"
#include "core/saved_keys.h"
#include "kitchen/tutorial/station_hints.h"
#include "platform/translation.h"

namespace ovr::kitchen {
namespace {

struct Row {
  const char* station;  // under the kitchen: its showing makes the hint due
  const char* target;   // what the plate points at
  const char* text;
  HintSide side;
  SavedKey seen;
};

// In the order they are shown when several stations arrive together. The
// machines' plates stand above them, over the wall below the ovens; the
// grill's left of it, over the wall beside the leg machine.
const Row kRows[] = {
    {"Machines/ColaMachine", "Machines/ColaMachine", N_("Tap a ready drink to serve it"), HintSide::Above,
     keys::HintDrinks},
    {"Machines/SoupMachine", "Machines/SoupMachine", N_("Tap the soup when it is ready"), HintSide::Above,
     keys::HintSoup},
    {"BurgerStation", "BurgerStation/Grill", N_("Grill a patty, then tap it onto a bun"), HintSide::Above,
     keys::HintGrill},
    {"Machines/LegMachine", "Machines/LegMachine", N_("Tap a ready chicken leg to serve it"), HintSide::Above,
     keys::HintLeg},
    {"SaladBoard", "SaladBoard", N_("Tap the salad to top a burger"), HintSide::Above, keys::HintSalad},
};

}  // namespace

StationHints& BuildStationHints(World& world, Element& kitchen) {
  Element* root = world.CreateElement("StationHints", &kitchen);
  auto& hints = root->AddComponent<StationHints>();
  for (const Row& row : kRows) {
    Element* station = kitchen.Find(row.station);
    Element* target = kitchen.Find(row.target);
    if (!station || !target) continue;
    const Vec3 pos = target->worldPosition() - kitchen.worldPosition();
    Element* plate =
        MakeHintPlate(world, *root, std::string(row.seen.name), Msg(row.text), row.side, pos, target->size());
    plate->SetActive(false);
    hints.hints.push_back({station, plate, row.seen});
  }
  return hints;
}

}  // namespace ovr::kitchen
