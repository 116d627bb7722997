#pragma once
// The kitchen elements of the unlockable ingredients and their one-time
// celebration.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr {

class Gameplay;

namespace levelcontent {

// Adds the child "Celeberation" to an unlock element: a burst, hidden, that
// pops once when shown and then hides itself.
Element* AddCelebration(World& world, Element& unlockElement);

// Builds the six unlock elements (hidden, each with its celebration) in a
// row under "Unlocks" and points gameplay's unlock fields at them.
Element* BuildUnlocks(World& world, Element& parent, Gameplay& gameplay);

// After the kitchen was built: removes each of the row's elements whose
// field the kitchen pointed at an element of its own.
void DropReplacedUnlocks(World& world, Element& unlocks, Gameplay& gameplay);

}  // namespace levelcontent
}  // namespace ovr
