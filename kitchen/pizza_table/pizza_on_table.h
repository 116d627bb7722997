#pragma once
// The pizza assembly table ("PizzaThings"): ingredient taps stack layers in
// the allowed order, and a tap on a finished pizza sends it into a free oven.
//
// Children of the table: the ten layers "Do" … "Beef" at positions 0 to 9,
// each with a scale tween and a position tween (its drop-in), then the
// highlight "Image". The table's button calls UnBakePizzaClick; the layers'
// ItemNameManagement keep `myRecipe` and the button's interactable flag.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class PizzaOnTable : public Component {
 public:
  // The recipe of the pizza on the table; "" while it names no pizza.
  std::string myRecipe;
  // The ovens' animators: flag OvenDoor::kOpen is true while an oven can take a pizza.
  Handle<Animator> oven1, oven2;
  // Each oven's pizza holder: children 0 to 5 are its six pizzas, named by recipe.
  Handle<Element> FirstOven, SecoundOven;
  // The lock over the second oven, shown until it is bought.
  Handle<Element> Lockimg;

  // Adds the tapped ingredient's layer (the element's name names it) if the
  // layer order allows it; anything else is ignored without a sound.
  void Click(Element* item);
  // Sends the pizza into the first free oven and clears the table. An
  // emptied table keeps its last name, so a tap on it sends nothing.
  void UnBakePizzaClick();

  // Whether the table's layer of that name is shown (a missing layer is not).
  bool LayerShown(std::string_view layer) const;
  // The table's children shown in the scene, except "buntop".
  int ShownLayerCount() const;

  static constexpr std::size_t kLayerCount = 10;
  // A pizza is tappable, and can be sent, from this many shown children.
  static constexpr int kTappableLayers = 4;

 protected:
  void Start() override;

 private:
  bool SendToOven(Animator* oven, Element* holder);
  void ClearTable();
};

}  // namespace ovr
