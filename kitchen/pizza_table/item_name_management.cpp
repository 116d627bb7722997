/*
 * Derives the table's recipe name and tappable state from whichever layers are showing, and redoes
 * it whenever a layer carrying this component is enabled. Nothing here runs when layers are
 * hidden, so a cleared table keeps its last name until the next layer appears.
 */
#include "kitchen/pizza_table/item_name_management.h"

#include "kitchen/pizza_table/pizza_on_table.h"
#include "kitchen/pizza_table/pizza_rules.h"
#include "platform/log_line.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

void ItemNameManagement::Awake() {
  Element* parent = element().parent();
  m_MyRecipe.reset(parent ? parent->GetComponent<PizzaOnTable>() : nullptr);
  if (!m_MyRecipe)
    LogError(world().log(), "Table", "layer '" + element().Path() + "' is not on a pizza table; it names nothing");
}

void ItemNameManagement::OnEnable() {
  PizzaOnTable* table = m_MyRecipe.get();
  if (!table) return;
  Element& t = table->element();
  auto* button = t.GetComponent<Button>();
  if (!button) LogWarning(world().log(), "Table", "'" + t.Path() + "' has no button");

  std::string name;
  if (table->ShownLayerCount() >= PizzaOnTable::kTappableLayers) {
    if (button) button->setInteractable(true);
    if (Element* highlight = t.FindChild("Image"))
      highlight->SetActive(true);
    else
      LogWarning(world().log(), "Table", "'" + t.Path() + "' has no highlight \"Image\"");
    // Four shown children need not make a recipe: Do, Cheese, Salad and Olive leave the button
    // tappable with an empty name.
    name = PizzaNameFromLayers([table](std::string_view l) { return table->LayerShown(l); });
  } else if (button) {
    button->setInteractable(false);
  }
  // Below four children this writes the empty name, replacing the one left by the previous pizza.
  table->myRecipe = name;
}

}  // namespace ovr
