// The dustbin and the pizza serving places. The level screen remembers one
// picked item (the pizza table, a burger tray or a serving place); a tap on
// the dustbin throws its contents away. A pizza taken out of an oven moves
// onto the first free serving place.
#include <string>

#include "core/sound_manager.h"
#include "kitchen/grill/burger_names.h"
#include "kitchen/grill/burger_tray.h"
#include "kitchen/pizza_table/layers.h"
#include "kitchen/pizza_table/pizza_on_table.h"
#include "level/gameplay.h"
#include "level/scene_helpers.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr std::size_t kPlacePizzas = 6;  // children 0 to 5 of a serving place
constexpr int kSliceLines = 4;           // children "1" to "4"

bool IsTray(const std::string& name) { return name == Gameplay::kTrayOne || name == Gameplay::kTrayTwo; }
bool IsClearedWhole(const std::string& name) { return name == Gameplay::kPizzaTable || IsTray(name); }
bool IsPlace(const std::string& name) { return name == Gameplay::kPlace1 || name == Gameplay::kPlace2; }

bool PlaceIsFree(const Element* place) {
  if (!place) return false;
  for (std::size_t i = 0; i < kPlacePizzas && i < place->childCount(); ++i)
    if (place->GetChild(i)->activeInScene()) return false;
  return true;
}

void PlayClip(const std::string SoundManager::*clip) {
  if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->*clip);
}

void RestartBoth(Element& e) {
  if (auto* s = e.GetComponent<TweenScale>()) s->Restart();
  if (auto* p = e.GetComponent<TweenPosition>()) p->Restart();
}

}  // namespace

void Gameplay::ForgetFirstItem() { FirstItem = &element(); }

Element* Gameplay::DustbinPick() const {
  Element* item = FirstItem.get();
  if (!item || item == &element() || !item->activeInScene()) return nullptr;
  const std::string& name = item->name();
  if (IsPlace(name)) return PlaceIsFree(item) ? nullptr : item;
  if (name == kPizzaTable) {
    auto* table = item->GetComponent<PizzaOnTable>();
    return table && table->LayerShown(layers::Do) ? item : nullptr;
  }
  if (IsTray(name)) {
    for (std::size_t i = 0; i < item->childCount(); ++i) {
      Element* c = item->GetChild(i);
      if (c->activeFlag() && c->name() != burger::kLock) return item;
    }
  }
  return nullptr;
}

// A tray or a place whose item the same tap just served is not picked: the
// next dustbin tap would otherwise throw away what is built on it next.
void Gameplay::OnDustbinFirstItem(Element* item) {
  const bool accepted =
      item && (item->name() == kPizzaTable || ((IsTray(item->name()) || IsPlace(item->name())) && !MyBool));
  if (accepted)
    FirstItem = item;
  else
    ForgetFirstItem();
}

void Gameplay::OnDustbin() {
  Element* item = FirstItem.get();
  Animator* reaction = DustBin ? DustBin->GetComponent<Animator>() : nullptr;
  if (!item || item == &element()) {
    ForgetFirstItem();
    return;
  }
  const std::string& name = item->name();
  if (IsClearedWhole(name)) {
    if (reaction) reaction->setEnabled(false);
    for (std::size_t i = 0; i < item->childCount(); ++i) item->GetChild(i)->SetActive(false);
  } else if (IsPlace(name)) {
    for (std::size_t i = 0; i < kPlacePizzas && i < item->childCount(); ++i)
      if (item->GetChild(i)->activeInScene()) item->GetChild(i)->SetActive(false);
    for (int k = 1; k <= kSliceLines; ++k) {
      Element* line = item->FindChild(std::to_string(k));
      if (line && line->activeInScene())
        if (auto* img = line->GetComponent<Image>()) img->setFillAmount(0);
    }
  } else {
    ForgetFirstItem();
    return;
  }
  PlayClip(&SoundManager::itemTrash);
  if (reaction) {
    reaction->Rebind();
    reaction->setEnabled(true);
  }
  ForgetFirstItem();
}

void Gameplay::Dustbin() {
  ForgetFirstItem();
  if (Animator* reaction = DustBin ? DustBin->GetComponent<Animator>() : nullptr) {
    reaction->setEnabled(false);
    reaction->Rebind();
    reaction->setEnabled(true);
  }
  PlayClip(&SoundManager::itemTrash);
}

// Each wait keeps its own item: a second burnt pizza thrown away within the
// delay must not leave the first one standing in its oven.
void Gameplay::Dustbinwait(Element* item, float delay) {
  abc = item;
  StartRoutine(waiting(Handle<Element>(item), delay), kWaiting);
}

Routine Gameplay::waiting(Handle<Element> item, float delay) {
  co_await WaitGameTime{delay};
  ForgetFirstItem();
  SetShown(item, false);
  PlayClip(&SoundManager::Tap);
  Dustbin();
}

void Gameplay::CheckPizzaPlace(Element* pizza) {
  if (!pizza) {
    LogWarning(world().log(), "Dustbin", "a pizza tap arrived without its pizza");
    return;
  }
  Element* place = PlaceIsFree(Place1.get()) ? Place1.get() : PlaceIsFree(Place2.get()) ? Place2.get() : nullptr;
  if (!place) return;  // both places hold a pizza: it waits in its oven
  Element* onPlace = place->FindChild(pizza->name());
  if (!onPlace) {
    LogError(world().log(), "Dustbin", "serving place '" + place->Path() + "' has no pizza '" + pizza->name() + "'");
    return;
  }
  RestartBoth(*onPlace);
  onPlace->SetActive(true);
  if (auto* s = onPlace->GetComponent<TweenScale>()) s->PlayForward();
  if (auto* p = onPlace->GetComponent<TweenPosition>()) p->PlayForward();

  pizza->SetActive(false);
  if (Element* first = pizza->GetChild(0)) first->SetActive(false);
  RestartBoth(*pizza);
  ForgetFirstItem();
}

void Gameplay::OnPlacePizzaTap(Element* pizza, Element* place) {
  if (!pizza) return;
  CheckCustomer(pizza);
  OnDustbinFirstItem(place);
}

void Gameplay::OnTrayTap(Element* tray) {
  auto* plate = tray ? tray->GetComponent<BurgerTray>() : nullptr;
  if (!plate || plate->Locked()) return;  // a locked tray holds nothing, and binning it would unlock it
  plate->RefreshRecipe();
  CheckCustomer(tray);
  OnDustbinFirstItem(tray);
}

void Gameplay::OnPizzaTableTap(PizzaOnTable* table) {
  if (!table) return;
  OnDustbinFirstItem(&table->element());
  table->UnBakePizzaClick();
}

void Gameplay::Pizza1SlicingAnim() {
  Animation* clip = Place1 ? Place1->GetComponent<Animation>() : nullptr;
  if (!clip || !clip->Play(kSlicingClip)) LogWarning(world().log(), "Dustbin", "place 1 cannot slice");
}

void Gameplay::Pizza2SlicingAnim() {
  Animation* clip = Place2 ? Place2->GetComponent<Animation>() : nullptr;
  if (!clip || !clip->Play(kSlicingClip)) LogWarning(world().log(), "Dustbin", "place 2 cannot slice");
}

}  // namespace ovr
