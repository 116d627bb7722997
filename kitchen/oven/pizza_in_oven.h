#pragma once
// One oven's bake: on the oven's baking element, shown by the oven's wiring
// once the table has closed the oven on a pizza. A chain of named delayed
// calls fills the cooking bar (kitchen/cooking_bar.h) while the pizza bakes,
// then runs it down as a burn countdown; a tap takes the pizza out, or throws a burnt one away.
//
// The oven element (the baking element's parent) carries the animator with
// the flags OvenDoor::kOpen (can take a pizza) and OvenDoor::kCanOpen (the
// pizza is baked).
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/names.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace ovr {

class PizzaInOven : public Component {
 public:
  PizzaInOven();

  // Child 0 of each of the oven's pizzas: the steam of a freshly baked pizza.
  static constexpr std::size_t kSteamChild = 0;
  // The bake's operations, scheduled by name.
  static inline const NameId kCookingPiza = InternName("CookingPiza");
  static inline const NameId kCookingBurnedBar = InternName("CookingBurnedBar");
  static constexpr const char* kWaitingTutorial = "waitingTutorial";

  bool IsBurn = false;  // the pizza now in the oven has burnt
  // The pictures given to the pizza while raw, once baked, once burnt. A '*'
  // in a name stands for the pizza's topping ("pizza_*_raw" gives
  // "pizza_Chicken_raw" for "ChickenPizza"), so one set serves every recipe.
  std::string rawSprite, cookSprite, burnedSprite;
  std::vector<Handle<Element>> Pizza;  // the oven's six pizza elements
  Handle<Element> _currentPizza;       // the pizza being baked

  void CookingPiza();
  void CookingBurnedBar();
  void OnClickPiza();
  Routine waitingTutorial();

  // The bar's fill image (kitchen/cooking_bar.h), or nullptr.
  Image* CookingBar() const;
  // The picture for `pizza` from one of the three sprite names.
  static std::string SpriteFor(const std::string& sprite, const Element& pizza);

 protected:
  void OnEnable() override;

 private:
  Animator* OvenAnimator() const;
  void SetPizzaSprite(const std::string& sprite);
  void SetPizzaButton(bool on);
  void OpenOven();

  bool warnedUpgrade_ = false;  // an unknown saved grill upgrade is reported once
};

}  // namespace ovr
