#pragma once
// A tray (plate) of the burger station, on the tray element beside its
// MyRecipe. Its children are "Lock", "bun", "buntop", "bread", "patty" and
// one child per topping board. The recipe it serves follows what it holds:
// none until it has bun or bread and a patty, then the plain recipe, or the
// recipe of the first topping it carries.
//
// Serving empties the tray rather than hiding it: the tray stays on the
// counter for the next burger.
#include <string>
#include <vector>

#include "platform/component.h"

namespace ovr {

class BurgerTray : public Component {
 public:
  struct Topping {
    std::string child;   // the topping child's name (a board's `name`)
    std::string recipe;  // the recipe of a burger carrying it
  };
  std::string plainRecipe;        // scene data: a burger without topping
  std::vector<Topping> toppings;  // scene data

  bool Locked() const;
  // The recipe of what the tray holds now ("" for no finished burger).
  std::string Recipe() const;
  // Writes Recipe() into the tray's MyRecipe; called before it is served.
  void RefreshRecipe();
  // Hides everything on the tray (not its lock) and clears its recipe.
  void Empty();
};

}  // namespace ovr
