#pragma once
// The side stations of the kitchen: the drink, soup and chicken-leg
// machines, and the burger station (grill, patty, bun and bread drawers, two
// trays) with its salad board. Each is built hidden and listed with what it
// makes in the kitchen's KitchenStations, which the level screen asks to
// show the stations its orders need.
//
// Wiring: a tap on a machine's product serves it (serving restarts the
// machine); a tap on a tray serves what it holds, then makes it the
// dustbin's pick; a tray's "bun" and "bread" join the plate queue when shown
// and leave it when hidden (served, or thrown away).
#include <array>
#include <string>

#include "kitchen/machines/cola_and_juice.h"
#include "platform/element.h"
#include "platform/world.h"

namespace ovr {

class Gameplay;
class KitchenStations;
class PattyInDraw;
class PattyOnGrill;
class Salad;

namespace kitchen {

struct MachineParts {
  Element* machine = nullptr;  // "<product>Machine", carries the ColaAndJuice
  ColaAndJuice* program = nullptr;
  Element* product = nullptr;  // named like the item it serves
};

struct BurgerParts {
  Element* station = nullptr;         // "BurgerStation": grill, drawers and trays
  std::array<Element*, 2> patties{};  // the burner places' patty elements
  std::array<PattyOnGrill*, 2> cooking{};
  std::array<Element*, 2> trays{};  // "One", "Two"
  PattyInDraw* pattyDrawer = nullptr;
  PattyInDraw* bunDrawer = nullptr;
  PattyInDraw* breadDrawer = nullptr;
  Element* saladBoard = nullptr;  // its own station: only salad burgers need it
  Salad* salad = nullptr;
};

// Builds every side station under `kitchen`, hidden, wires it to `gameplay`
// and lists it in the KitchenStations it returns (on `kitchen`).
KitchenStations& BuildSideStations(World& world, Element& kitchen, Gameplay& gameplay);

// The pieces, for the builder above and for tests.
MachineParts BuildMachine(World& world, Element& parent, Machine program, const std::string& product, Vec3 pos);
BurgerParts BuildBurgerStation(World& world, Element& parent);

}  // namespace kitchen
}  // namespace ovr
