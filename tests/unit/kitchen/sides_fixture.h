#pragma once
// The burger station and the machines on their own: built as the level
// screen builds them, with a live plate queue and the level screen replaced
// by a recording link.
#include <string>

#include "content/level/kitchen_sides.h"
#include "kitchen/grill/burger_names.h"
#include "kitchen/grill/burger_tray.h"
#include "kitchen/grill/patty_in_draw.h"
#include "kitchen/grill/patty_on_grill.h"
#include "kitchen/grill/salad.h"
#include "kitchen/machines/cola_and_juice.h"
#include "kitchen/my_recipe.h"
#include "kitchen/recipe_order.h"
#include "kitchen_fixture.h"

namespace ovr::kitchen_test {

class SidesFixture : public ServicesFixture {
 protected:
  Element* kitchen = nullptr;
  kitchen::BurgerParts burger;
  RecipeOrder* plates = nullptr;
  RecordingLevel level;

  SidesFixture() {
    kitchen = world.BuildFromPrefab([this](World& w, Element& parent) {
      Element* k = w.CreateElement("Kitchen", &parent);
      plates = &w.CreateElement("Queues", k)->AddComponent<RecipeOrder>();
      burger = kitchen::BuildBurgerStation(w, *k);
      return k;
    });
    LevelLink::Register(&level);
  }
  ~SidesFixture() override { LevelLink::Unregister(&level); }

  // Shows the station (its drawers unlock the places and trays).
  void Open() {
    burger.station->SetActive(true);
    burger.saladBoard->SetActive(true);
    world.Step(0);
    Sounds();
  }

  Element* Tray(int k) const { return burger.trays[static_cast<std::size_t>(k - 1)]; }
  static bool Has(const Element* tray, const char* child) { return tray->FindChild(child)->activeFlag(); }
  Element* Patty(int i) const { return burger.patties[static_cast<std::size_t>(i)]; }
  PattyOnGrill* Cooking(int i) const { return burger.cooking[static_cast<std::size_t>(i)]; }
  Element* Drawer(PattyInDraw* d) const { return &d->element(); }
  std::vector<int> Queue() const { return {plates->Order.begin(), plates->Order.begin() + 3}; }
  int OnGrill() const { return gm->currentPattyOnBurner; }
};

}  // namespace ovr::kitchen_test
