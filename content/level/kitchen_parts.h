#pragma once
// Builders for the pieces of the kitchen half of the level screen: the pizza
// table with its ingredient buttons, an oven, a serving place, the dustbin
// and the star bar. Each builds its element tree with the names the game
// looks up and the wiring that stays inside the piece (an oven's door driving
// its baking part, a place's slicing clip, the dustbin's reaction). The
// wiring to the level screen's operations is made by BuildKitchen.
//
// Positions are element centres on the 1920 x 1080 design canvas, y down,
// relative to the parent's centre.
#include <array>
#include <string>

#include "kitchen/pizza_table/layers.h"
#include "level/gameplay.h"
#include "platform/element.h"
#include "platform/math.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

class PizzaOnTable;
class PizzaInOven;

namespace kitchen {

// The ten layers of the table in their child order, and the button captions.
inline constexpr const std::array<const char*, 10>& kLayers = layers::kAll;
const char* LayerCaption(const std::string& layer);

struct TableParts {
  Element* table = nullptr;  // "PizzaThings"
  PizzaOnTable* pizza = nullptr;
  Element* buttons = nullptr;  // "Ingredients": one button per layer, named like it
};
// The table at `tablePos` and the two rows of ingredient buttons centred at `rowPos`.
TableParts BuildPizzaTable(World& world, Element& parent, Vec3 tablePos, Vec3 rowPos);

struct OvenParts {
  Element* oven = nullptr;  // carries the animator
  Animator* animator = nullptr;
  Element* holder = nullptr;  // "Pizzas": the six pizza elements
  Element* baking = nullptr;  // "Baking": PizzaInOven, its button and the bar
  PizzaInOven* bake = nullptr;
};
// An oven: its OvenDoor follows the animator's flags, showing the baking part
// when the door closes on a pizza, hiding it when it opens, and enabling its
// tap once baked.
OvenParts BuildOven(World& world, Element& parent, const std::string& name, Vec3 pos);

// A serving place: six pizza elements, the slice lines "1" to "4" and the
// clip "PizzaSlicingAnimation" that draws them.
Element* BuildServingPlace(World& world, Element& parent, const std::string& name, Vec3 pos);
inline constexpr const char* kSlicingClip = Gameplay::kSlicingClip;
inline constexpr float kSlicingSeconds = 0.8f;
// A pizza put on a place slides in from the oven's side over this time.
inline constexpr float kPlaceSlideSeconds = 0.3f;

// The dustbin: a button, and an animator whose rebind plays the throw-away reaction.
Element* BuildDustbin(World& world, Element& parent, Vec3 pos);

}  // namespace kitchen
}  // namespace ovr
