/*
 * Turns ingredient taps into a stacked pizza, and the finished stack into a bake. Click puts its
 * question to the layer rules, with LayerShown as their view of the scene, so the shown children
 * serve as the record of what has been stacked. UnBakePizzaClick offers the pizza to the first
 * oven and then to the second. SendToOven either refuses and leaves table and oven as they were,
 * or starts the bake and clears the table. The recipe name is read here but not written.
 */
#include "kitchen/pizza_table/pizza_on_table.h"

#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "kitchen/level_link.h"
#include "kitchen/oven/oven_door.h"
#include "kitchen/pizza_table/pizza_rules.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr std::size_t kOvenPizzas = 6;

// Looks at the first six children only, so anything placed after them in the holder doesn't make
// the oven count as occupied.
bool AnyPizzaShown(const Element& holder) {
  for (std::size_t i = 0; i < kOvenPizzas && i < holder.childCount(); ++i)
    if (holder.GetChild(i)->activeInScene()) return true;
  return false;
}

void RestartTweens(Element& e) {
  if (auto* s = e.GetComponent<TweenScale>()) s->Restart();
  if (auto* p = e.GetComponent<TweenPosition>()) p->Restart();
}

}  // namespace

bool PizzaOnTable::LayerShown(std::string_view layer) const {
  const Element* child = element().FindChild(layer);
  return child && child->activeInScene();
}

void PizzaOnTable::Click(Element* item) {
  if (!item) {
    LogWarning(world().log(), "Table", "an ingredient tap arrived without its ingredient");
    return;
  }
  const std::string& name = item->name();
  // A second tap on a layer already shown ends here too, since each ingredient's rule lists that
  // ingredient among the layers that must not be shown.
  if (!LayerAllowed(name, [this](std::string_view l) { return LayerShown(l); })) return;
  Element* layer = element().FindChild(name);
  if (!layer) {
    LogError(world().log(), "Table", "'" + element().Path() + "' has no layer '" + name + "'");
    return;
  }
  layer->SetActive(true);
  if (auto* s = layer->GetComponent<TweenScale>()) s->PlayForward();
  if (auto* p = layer->GetComponent<TweenPosition>()) p->PlayForward();
  if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->Tap);
}

int PizzaOnTable::ShownLayerCount() const {
  int count = 0;
  for (std::size_t i = 0; i < element().childCount(); ++i) {
    const Element* c = element().GetChild(i);
    if (c->activeInScene() && c->name() != "buntop") ++count;
  }
  return count;
}

void PizzaOnTable::UnBakePizzaClick() {
  // Clearing (or the dustbin) hides the layers but keeps the name and the
  // tappable flag: without this a tap on the empty table would bake the
  // last pizza again.
  if (ShownLayerCount() < kTappableLayers) return;
  // True means the pizza has left and the table is cleared, so the second oven must not be tried
  // as well.
  if (SendToOven(oven1.get(), FirstOven.get())) return;
  Animator* second = oven2.get();
  if (second && second->GetBool(OvenDoor::kOpen) && keys::OvenUpgrade.Get(world().store()) == 1)
    SendToOven(second, SecoundOven.get());
}

bool PizzaOnTable::SendToOven(Animator* oven, Element* holder) {
  if (!oven || !holder) {
    LogWarning(world().log(), "Table", "an oven or its pizza holder is missing; the pizza stays");
    return false;
  }
  if (!oven->GetBool(OvenDoor::kOpen)) return false;
  // An empty name is never looked up, so a stack that makes no recipe stays on the table.
  Element* pizza = myRecipe.empty() ? nullptr : holder->FindChild(myRecipe);
  if (!pizza || AnyPizzaShown(*holder) || pizza->activeInScene()) return false;

  if (LevelLink* level = LevelLink::Current()) level->ForgetFirstItem();
  auto* move = pizza->GetComponent<TweenPosition>();
  auto* grow = pizza->GetComponent<TweenScale>();
  if (move) move->Restart();
  if (grow) grow->Restart();
  if (move) move->PlayForward();
  if (grow) grow->PlayForward();
  // It cannot be tapped while it bakes; the oven switches it back on.
  if (auto* b = pizza->GetComponent<Button>()) b->setEnabled(false);
  pizza->SetActive(true);

  // Closing the oven starts the bake (the oven's wiring shows its baking part).
  oven->SetBool(OvenDoor::kOpen, false);
  ClearTable();
  return true;
}

// Hides every child, the highlight included, but restarts tweens on the first ten only, ready for
// the next Click to play them. myRecipe is left alone.
void PizzaOnTable::ClearTable() {
  for (std::size_t i = 0; i < element().childCount(); ++i) {
    Element* child = element().GetChild(i);
    child->SetActive(false);
    if (i < kLayerCount) RestartTweens(*child);
  }
}

void PizzaOnTable::Start() {
  if (!Lockimg) {
    LogWarning(world().log(), "Table", "the second oven's lock is missing");
    return;
  }
  Lockimg->SetActive(keys::OvenUpgrade.Get(world().store()) != 1);
}

}  // namespace ovr
