#pragma once
// The table's two rule tables: which layer may go on the pizza when, and
// which recipe a set of shown layers makes. Both read the table through a
// "is this layer shown" question, so they hold no scene state of their own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ovr {

using LayerShownFn = std::function<bool(std::string_view layer)>;

struct LayerRule {
  std::vector<std::string_view> ingredients;  // the tapped names this rule covers
  std::vector<std::string_view> mustBeShown;
  std::vector<std::string_view> mustNotBeShown;
};

// The rule for a tapped ingredient name, or nullptr when it names none.
const LayerRule* FindLayerRule(std::string_view ingredient);

// Whether the layer may be added now (false also when it names no ingredient).
bool LayerAllowed(std::string_view ingredient, const LayerShownFn& shown);

// The recipe the shown layers make, first rule first ("" when none applies).
std::string PizzaNameFromLayers(const LayerShownFn& shown);

// The toppings that make `recipe` on top of the base layers, in the order its
// naming rule lists them; empty for a name that is no pizza.
std::vector<std::string_view> ToppingsOf(std::string_view recipe);

}  // namespace ovr
