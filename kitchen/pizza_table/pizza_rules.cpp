/*
 * Decides which layer may be stacked next and what the stack is called, from two constant tables
 * searched in order. LayerAllowed finds the rule that covers an ingredient and tests both of its
 * layer lists. PizzaNameFromLayers first requires the base, then takes the first naming rule whose
 * toppings are all shown. ToppingsOf reads that same naming table the other way round, so a change
 * to a rule reaches both.
 */
#include "kitchen/pizza_table/pizza_rules.h"

#include <algorithm>

#include "kitchen/pizza_table/layers.h"
#include "kitchen/recipes.h"

namespace ovr {
namespace {

using namespace layers;

// The base goes first, then cheese, then "Salad", then one main topping;
// "Mashroom" and "Fish" only go on "Olive". "Paproni" may still join
// "Olive", and "Olive" may still join "Chicken".
const std::vector<LayerRule>& LayerRules() {
  // Keep each ingredient in one rule only, since the search stops at the first match. An
  // ingredient's own name in its third list is what refuses a second helping.
  static const std::vector<LayerRule> rules = {
      {{Do}, {}, {Do}},
      {{Cheese}, {Do}, {Cheese}},
      {{Salad}, {Do, Cheese}, {Salad}},
      {{Chicken, Beef, Pinapple}, {Do, Cheese, Salad}, {Chicken, Beef, Paproni, Pinapple, Olive}},
      {{Paproni}, {Do, Cheese, Salad}, {Chicken, Beef, Paproni, Pinapple}},
      {{Olive}, {Do, Cheese, Salad}, {Olive, Beef, Paproni, Pinapple}},
      {{Mashroom, Fish}, {Do, Cheese, Salad, Olive}, {Mashroom, Fish}},
  };
  return rules;
}

struct NamingRule {
  std::vector<std::string_view> toppings;
  std::string_view recipe;
};

// In this order: the first that applies names a pizza with two main toppings.
const std::vector<NamingRule>& NamingRules() {
  // Chicken, Olive and Mashroom together make ChickenPizza, because the Chicken rule stands before
  // the Olive pair. Olive alone matches no rule and leaves the pizza unnamed.
  static const std::vector<NamingRule> rules = {
      {{Chicken}, recipes::ChickenPizza},         {{Paproni}, recipes::PaproniPizza},
      {{Olive, Mashroom}, recipes::VagitalPizza}, {{Olive, Fish}, recipes::FishPizza},
      {{Pinapple}, recipes::PinapplePizza},       {{Beef}, recipes::BeefPizza},
  };
  return rules;
}

// An empty list counts as all shown, which lets Do go on a bare table.
bool AllShown(const std::vector<std::string_view>& layers, const LayerShownFn& shown) {
  return std::all_of(layers.begin(), layers.end(), [&](std::string_view l) { return shown(l); });
}

bool NoneShown(const std::vector<std::string_view>& layers, const LayerShownFn& shown) {
  return std::none_of(layers.begin(), layers.end(), [&](std::string_view l) { return shown(l); });
}

}  // namespace

const LayerRule* FindLayerRule(std::string_view ingredient) {
  for (const LayerRule& r : LayerRules())
    if (std::find(r.ingredients.begin(), r.ingredients.end(), ingredient) != r.ingredients.end()) return &r;
  return nullptr;
}

bool LayerAllowed(std::string_view ingredient, const LayerShownFn& shown) {
  const LayerRule* rule = FindLayerRule(ingredient);
  return rule && AllShown(rule->mustBeShown, shown) && NoneShown(rule->mustNotBeShown, shown);
}

std::vector<std::string_view> ToppingsOf(std::string_view recipe) {
  for (const NamingRule& r : NamingRules())
    if (r.recipe == recipe) return r.toppings;
  return {};
}

std::string PizzaNameFromLayers(const LayerShownFn& shown) {
  if (!AllShown({Cheese, Do, Salad}, shown)) return "";
  for (const NamingRule& r : NamingRules())
    if (AllShown(r.toppings, shown)) return std::string(r.recipe);
  return "";
}

}  // namespace ovr
