#include "kitchen/grill/burger_tray.h"

#include "kitchen/grill/burger_names.h"
#include "kitchen/my_recipe.h"
#include "platform/world.h"

namespace ovr {
namespace {

bool Shown(const Element& parent, const std::string& child) {
  const Element* c = parent.FindChild(child);
  return c && c->activeInHierarchy();
}

}  // namespace

bool BurgerTray::Locked() const { return Shown(element(), burger::kLock); }

std::string BurgerTray::Recipe() const {
  const Element& tray = element();
  const bool base = Shown(tray, burger::kBun) || Shown(tray, burger::kBread);
  if (!base || !Shown(tray, burger::kPatty)) return {};
  for (const Topping& t : toppings)
    if (Shown(tray, t.child)) return t.recipe;
  return plainRecipe;
}

void BurgerTray::RefreshRecipe() {
  if (auto* recipe = element().GetComponent<MyRecipe>())
    recipe->myRecipe = Recipe();
  else
    world().log().Error("[grill] tray '" + element().Path() + "' has no MyRecipe: it can never be served");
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
