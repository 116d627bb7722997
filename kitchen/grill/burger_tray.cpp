/*
 * Derives a tray's recipe from which of its children are visible, so the children are the only
 * record of what it holds. The copy in MyRecipe does not follow them by itself and is written by
 * RefreshRecipe and cleared by Empty.
 */
#include "kitchen/grill/burger_tray.h"

#include "kitchen/grill/burger_names.h"
#include "kitchen/my_recipe.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {
bool BurgerTray::Locked() const { return burger::Shown(element(), burger::kLock); }

std::string BurgerTray::Recipe() const {
  const Element& tray = element();
  // The top half of the bun is not consulted; the bottom half or the bread is enough.
  const bool base = burger::Shown(tray, burger::kBun) || burger::Shown(tray, burger::kBread);
  if (!base || !burger::Shown(tray, burger::kPatty)) return {};
  // List order decides: with two toppings shown, the earlier entry gives the recipe.
  for (const Topping& t : toppings)
    if (burger::Shown(tray, t.child)) return t.recipe;
  return plainRecipe;
}

void BurgerTray::RefreshRecipe() {
  if (auto* recipe = element().GetComponent<MyRecipe>())
    recipe->myRecipe = Recipe();
  else
    LogError(world().log(), "Grill", "tray '" + element().Path() + "' has no MyRecipe: it can never be served");
}

void BurgerTray::Empty() {
  Element& tray = element();
  for (std::size_t i = 0; i < tray.childCount(); ++i) {
    Element* child = tray.GetChild(i);
    if (child->name() != burger::kLock) child->SetActive(false);
  }
  if (auto* recipe = tray.GetComponent<MyRecipe>()) recipe->myRecipe.clear();
}

}  // namespace ovr
