#include "content/level/station_keys.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/screens/widgets.h"
#include "core/key_hints.h"
#include "platform/key_target.h"
#include "platform/log_line.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace ovr::levelcontent {
namespace {

constexpr std::array kTable{
    // The ingredient buttons, in their two rows.
    StationKey{"dough", "Ingredients/Do", "1"},
    StationKey{"cheese", "Ingredients/Cheese", "2"},
    StationKey{"leaves", "Ingredients/Salad", "3"},
    StationKey{"chicken", "Ingredients/Chicken", "4"},
    StationKey{"pepperoni", "Ingredients/Paproni", "5"},
    StationKey{"olive", "Ingredients/Olive", "6"},
    StationKey{"mushroom", "Ingredients/Mashroom", "7"},
    StationKey{"fish", "Ingredients/Fish", "8"},
    StationKey{"pineapple", "Ingredients/Pinapple", "9"},
    StationKey{"beef", "Ingredients/Beef", "0"},
    // Top row of letters, left to right as on screen.
    StationKey{"table", "PizzaThings", "Q"},
    StationKey{"oven1", "Oven1", "W"},
    StationKey{"oven2", "Oven2", "E"},
    StationKey{"place1", "Place1", "R"},
    StationKey{"place2", "Place2", "T"},
    StationKey{"tray1", "BurgerStation/One", "Y"},
    // Middle row: the machines' products, the grill places, the lower tray.
    StationKey{"cola", "Machines/ColaMachine/Cola", "A"},
    StationKey{"soup", "Machines/SoupMachine/Soup", "S"},
    StationKey{"leg", "Machines/LegMachine/Leg", "D"},
    StationKey{"grill1", "BurgerStation/Patty1", "F"},
    StationKey{"grill2", "BurgerStation/Patty2", "G"},
    StationKey{"tray2", "BurgerStation/Two", "H"},
    // Bottom row: the drawers, the salad board, the dustbin.
    StationKey{"patties", "BurgerStation/PattyDrawer", "Z"},
    StationKey{"buns", "BurgerStation/BunDrawer", "X"},
    StationKey{"bread", "BurgerStation/BreadDrawer", "C"},
    StationKey{"salad", "SaladBoard", "V"},
    StationKey{"dustbin", "DustBin", "B"},
};

KeyCode DefaultKey(const StationKey& s) { return *KeyByName(s.key); }

}  // namespace

std::span<const StationKey> StationKeys() { return kTable; }

std::vector<KeyCode> ResolveStationKeys(World& world) {
  std::vector<KeyCode> keys;
  std::vector<bool> moved;
  for (const StationKey& s : kTable) {
    const std::string& wanted = world.settings().Get(std::string(kKeyBindingPrefix) + std::string(s.station));
    const std::optional<KeyCode> code = wanted.empty() ? std::nullopt : KeyByName(wanted);
    keys.push_back(code ? *code : DefaultKey(s));
    moved.push_back(code.has_value());
  }
  // A moved key that two stations would share goes back to its default,
  // until none is shared (a clash with a default station's key refuses the move).
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!moved[i]) continue;
      for (std::size_t j = 0; j < keys.size(); ++j) {
        if (i == j || keys[j] != keys[i]) continue;
        LogWarning(world.log(), "Keys",
                   "key." + std::string(kTable[i].station) + " = " + std::string(NameOfKey(keys[i])) +
                       " is the key of " + std::string(kTable[j].station) + "; " + std::string(kTable[i].station) +
                       " keeps " + std::string(kTable[i].key));
        keys[i] = DefaultKey(kTable[i]);
        moved[i] = false;
        changed = true;
        break;
      }
    }
  }
  return keys;
}

void BindStationKeys(World& world, Element& kitchen) {
  const std::vector<KeyCode> keys = ResolveStationKeys(world);
  Element* layer = world.CreateElement("KeyHints", &kitchen);
  auto& hints = layer->AddComponent<KeyHints>();
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    Element* station = kitchen.Find(std::string(kTable[i].path));
    if (!station) continue;  // a kitchen without it
    auto& target = station->AddComponent<KeyTarget>();
    target.key = keys[i];
    target.station = kTable[i].station;
    // A dark square with the key's name: readable on every station's art.
    Element* label = screens::MakePicture(world, *layer, std::string(kTable[i].station), "key_cap", {}, {52, 52});
    label->GetComponent<Image>()->setRaycastTarget(false);
    screens::MakeLabel(world, *label, "Label", std::string(kTable[i].key), {0, -2, 0}, {48, 44}, 30, screens::kCream);
    label->SetActive(false);
    hints.hints.push_back({Handle<Element>(station), keys[i], Handle<Element>(label)});
  }
}

}  // namespace ovr::levelcontent
