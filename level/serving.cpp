// Serving: a picked item is offered to the waiting customers oldest first;
// the first order that still needs its recipe takes it, ticks the slot, and
// on its last slot pays out and sends the customer away.
#include <iterator>
#include <optional>
#include <string>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "kitchen/grill/burger_tray.h"
#include "kitchen/item_name.h"
#include "kitchen/machines/cola_and_juice.h"
#include "kitchen/my_recipe.h"
#include "kitchen/recipes.h"
#include "level/customer_order.h"
#include "level/customer_properties.h"
#include "level/customer_recipe.h"
#include "level/gameplay.h"
#include "level/refused_serve.h"
#include "level/scene_helpers.h"
#include "platform/log_line.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr float kCardOffDelay = 0.1f;       // a completed card is hidden this soon
constexpr float kMultiCardOffDelay = 1.7f;  // ... and once more after a multi-item order

// One slot of a multi-item order: the ordered item, its tick, the card field
// and operation that hide the card once the order is complete.
struct Slot {
  Handle<Element> CustomerProperties::*selected;
  Handle<Element> CustomerProperties::*tick;
  Handle<Element> Gameplay::*cardField;
  // Must name the operation whose handler reads cardField: HideCardLater stores the card in that
  // field and schedules this name, and HideDueCard falls back to the field when no pending entry
  // has the name.
  NameId cardOff;
};

const Slot kTwoItemSlots[] = {
    {&CustomerProperties::typeTwo_FirstItemSelected, &CustomerProperties::typeTwo_FirstItemMatchedTick,
     &Gameplay::recipeoffTwo_C1, Gameplay::kTurnOffRecipeTwo_C1},
    {&CustomerProperties::typeTwo_SecondItemSelected, &CustomerProperties::typeTwo_SecondItemMatchedTick,
     &Gameplay::recipeoffTwo_C2, Gameplay::kTurnOffRecipeTwo_C2},
};
const Slot kThreeItemSlots[] = {
    {&CustomerProperties::typeThree_FirstItemSelected, &CustomerProperties::typeThree_FirstItemMatchedTick,
     &Gameplay::recipeoffThree_C1, Gameplay::kTurnOffRecipeThree_C1},
    {&CustomerProperties::typeThree_SecondItemSelected, &CustomerProperties::typeThree_SecondItemMatchedTick,
     &Gameplay::recipeoffThree_C2, Gameplay::kTurnOffRecipeThree_C2},
    {&CustomerProperties::typeThree_ThirdItemSelected, &CustomerProperties::typeThree_ThirdItemMatchedTick,
     &Gameplay::recipeoffThree_C3, Gameplay::kTurnOffRecipeThree_C3},
};

const std::string& WantedRecipe(const Handle<Element>& ordered) {
  static const std::string kNone;
  const ItemName* name = ordered ? ordered->GetComponent<ItemName>() : nullptr;
  return name ? name->recipeName : kNone;
}

void HideChild(Element& parent, const char* name) {
  if (Element* c = parent.FindChild(name)) c->SetActive(false);
}

void PlayRecipeComplete() {
  if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->RecipeComplete);
}

}  // namespace

void Gameplay::RegisterKitchenOperations() {
  RegisterOperation(kTurnOffRecipe, [this] { TurnOffRecipe(); });
  RegisterOperation(kTurnOffRecipeTwo_C1, [this] { TurnOffRecipeTwo_C1(); });
  RegisterOperation(kTurnOffRecipeTwo_C2, [this] { TurnOffRecipeTwo_C2(); });
  RegisterOperation(kTurnOffRecipeThree_C1, [this] { TurnOffRecipeThree_C1(); });
  RegisterOperation(kTurnOffRecipeThree_C2, [this] { TurnOffRecipeThree_C2(); });
  RegisterOperation(kTurnOffRecipeThree_C3, [this] { TurnOffRecipeThree_C3(); });
  RegisterOperation(kDustbin, [this] { Dustbin(); });
  RegisterOperation(kOnDustbin, [this] { OnDustbin(); });
  RegisterOperation(kPizza1SlicingAnim, [this] { Pizza1SlicingAnim(); });
  RegisterOperation(kPizza2SlicingAnim, [this] { Pizza2SlicingAnim(); });
}

// MyBool carries the result: it is cleared here, set by ServeOneItem or ServeSeveralItems when an
// order takes the item, and read by the loop to stop at the first taker. Without the clearing, a
// success from the previous tap would skip the loop and count as a serve.
void Gameplay::CheckCustomer(Element* item) {
  MyBool = false;
  if (!item) {
    LogWarning(world().log(), "Serving", "a serve attempt without an item");
    return;
  }
  customerOrder* queue = customerOrder::instance.get();
  if (!queue) {
    LogError(world().log(), "Serving", "no arrival queue: nobody can be served");
    return;
  }
  // Looks at no more than the first three queue entries. Ids are 1-based and 0 marks an empty
  // entry, so id 2 reads customersRecipe[1]; the range check keeps id - 1 inside the vector.
  for (std::size_t k = 0; k < 3 && k < queue->Order.size() && !MyBool; ++k) {
    const int id = queue->Order[k];
    if (id == 0) continue;
    if (id < 1 || id > static_cast<int>(customersRecipe.size())) {
      LogWarning(world().log(), "Serving", "the arrival queue holds an unknown window id " + std::to_string(id));
      continue;
    }
    Element* card = customersRecipe[static_cast<std::size_t>(id - 1)].get();
    if (card && card->activeInScene()) MatchTheRecipe(item, card);
  }
  if (!MyBool) {
    ShowRefused(*item);
    return;
  }

  // What follows a successful serve depends on the item: the three machine items restart their
  // machine and end here, while others are checked by their parent's name for a place whose slice
  // lines have to go back to empty.
  const std::string& name = item->name();
  Handle<ColaAndJuice>* machine = name == recipes::Cola   ? &Cola
                                  : name == recipes::Leg  ? &Leg
                                  : name == recipes::Soup ? &Soup
                                                          : nullptr;
  if (machine) {
    if (*machine)
      (*machine)->Restart();
    else
      LogWarning(world().log(), "Serving",
                 "'" + name + "' was served, but the level screen has no " + name + " machine to restart");
    return;
  }
  Element* parent = item->parent();
  if (!parent) return;
  std::vector<Handle<Image>>* lines = nullptr;
  if (parent->name() == kPlace1)
    lines = &SliceLines1;
  else if (parent->name() == kPlace2)
    lines = &SliceLines2;
  if (!lines) return;
  for (const Handle<Image>& line : *lines)
    if (line) line->setFillAmount(0);
  ForgetFirstItem();
}

void Gameplay::ShowRefused(Element& item) {
  // Nobody waiting ordered it: say so, so the tap is not taken for a missed one.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShots(sound->Refused);
  // The component is added on the item's first refusal and reused afterwards, so a quick second
  // tap restarts the running reaction instead of stacking another.
  auto* look = item.GetComponent<RefusedServe>();
  if (!look) look = &item.AddComponent<RefusedServe>();
  const bool still = world().settings().Get(setting::kReduceMotion) == setting::kOn;
  look->Play(still ? RefusedServe::Look::Tint : RefusedServe::Look::Shake);
}

// Goes from the card through CustomerRecipe to the customer and its CustomerProperties to find the
// order, and takes the offered recipe from the item's MyRecipe. The order type is one value held
// by GameManager: 1 goes to ServeOneItem, while ServeSeveralItems handles 2 and 3 and ignores
// other values. MyBool stays false on each early return, which lets CheckCustomer try the next
// card.
void Gameplay::MatchTheRecipe(Element* item, Element* card) {
  if (!item || !card) return;
  auto* link = card->GetComponent<CustomerRecipe>();
  Element* customer = link ? link->customerToThisRecipe.get() : nullptr;
  auto* props = customer ? customer->GetComponent<CustomerProperties>() : nullptr;
  auto* prepared = item->GetComponent<MyRecipe>();
  if (!props || !prepared) {
    LogError(world().log(), "Serving",
             "card '" + card->Path() + "' or item '" + item->Path() +
                 "' lacks its customer, order or recipe; nothing is served");
    return;
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    LogError(world().log(), "Serving", "no GameManager: the order type is unknown");
    return;
  }
  if (gm->recipeType == 1)
    ServeOneItem(item, card, customer, *props, prepared->myRecipe);
  else
    ServeSeveralItems(item, card, customer, *props, prepared->myRecipe, gm->recipeType);
}

// A negative window means the customer has none, and then nothing is touched; otherwise customer
// must not be null. Cancelling the patience operation drops the window's pending patience calls.
void Gameplay::CalmWindow(Element* customer, int window) {
  if (window < 0) return;
  SetShown(WindowHintBar(window), false);
  SetShown(customer->FindChild(CustomerProperties::kSmile), true);
  SetShown(customer->FindChild(CustomerProperties::kAngry), false);
  CancelCalls(PatienceOperationName(window));
}

void Gameplay::PlayCustomerReaction(Element* customer) {
  // Reactions are consecutive children of the customer starting at kFirstReaction, so reordering
  // or inserting children there changes what gets played.
  const int i = CustomerProperties::kFirstReaction + world().random().Range(0, CustomerProperties::kReactionCount);
  Element* reaction = customer->GetChild(static_cast<std::size_t>(i));
  Tween* pop = reaction ? reaction->GetComponent<TweenScale>() : nullptr;
  if (!pop) return;
  // A reaction that already played once starts again from its beginning.
  if (pop->progress() >= 1.0f) pop->Restart();
  pop->PlayForward();
}

void Gameplay::ServeOneItem(Element* item, Element* card, Element* customer, CustomerProperties& props,
                            const std::string& r) {
  // Leaving before any change keeps MyBool false, so CheckCustomer goes on to the next waiting
  // customer.
  if (!recipes::Fills(r, WantedRecipe(props.typeOne_FirstItemSelected))) return;
  const int window = WindowOfCustomer(*customer);
  MyBool = true;
  ForgetFirstItem();
  PlayRecipeComplete();
  SetShown(props.typeOne_FirstItemMatchedTick, true);
  SetShown(props.typeOne_FirstItemSelected, false);
  HideCardLater(kTurnOffRecipe, recipeoff, card, kCardOffDelay);
  // The clip again, on purpose: the two one-shots overlap, so finishing a
  // one-item order sounds louder than ticking one slot of a larger order.
  PlayRecipeComplete();
  HideChild(*card, CustomerRecipe::kTick);
  if (window >= 0) {
    // The tip comes from the timer's fill at the moment of serving, so a timer at 0.4 passes 0.4
    // to IncreaseProgressBar_SetStars. It is read before CalmWindow and ResetCustomer run.
    Image* timer = WindowTimer(window).get();
    tipCalc = timer ? timer->fillAmount() : 0.0f;
  }
  CalmWindow(customer, window);
  PlayCustomerReaction(customer);
  IncreaseProgressBar_SetStars(customer, tipCalc);
  // Index 1 picks the customer's second TweenPosition, so the order of these components on the
  // element matters; with fewer than two, NthComponent gives nullptr and nothing is restarted.
  RestartForward(NthComponent<TweenPosition>(*customer, 1));
  ResetCustomer(customer);
  ItemOneOff(item);
}

void Gameplay::ServeSeveralItems(Element* item, Element* card, Element* customer, CustomerProperties& props,
                                 const std::string& r, int recipeType) {
  const Slot* slots = nullptr;
  std::size_t slotCount = 0;
  int* counter = nullptr;
  if (recipeType == 2) {
    slots = kTwoItemSlots;
    slotCount = std::size(kTwoItemSlots);
    counter = &props.recipeTypeTwoCount;
  } else if (recipeType == 3) {
    slots = kThreeItemSlots;
    slotCount = std::size(kThreeItemSlots);
    counter = &props.recipeTypeThreeCount;
  } else {
    return;  // no other order type takes anything
  }
  const int completeAt = static_cast<int>(slotCount);
  const Slot* slot = nullptr;
  // Takes the first slot that still shows its item and wants this recipe. A filled slot had its
  // selected element hidden, so activeFlag skips it: with the same recipe ordered twice, the first
  // serve fills slot 0 and the second fills slot 1.
  for (std::size_t s = 0; s < slotCount && !slot; ++s) {
    const Handle<Element>& ordered = props.*slots[s].selected;
    if (ordered && ordered->activeFlag() && recipes::Fills(r, WantedRecipe(ordered))) slot = &slots[s];
  }
  if (!slot) return;

  const int window = WindowOfCustomer(*customer);
  MyBool = true;
  ForgetFirstItem();
  ++*counter;
  // For a two-item order the first match raises the counter from 0 to 1 and just ticks the slot;
  // the second raises it to 2 and goes on to the payout. Patience calls are not cancelled on the
  // partial path, so the customer's wait continues.
  if (*counter != completeAt) {
    HideChild(*card, CustomerRecipe::kTick);
    ItemOneOff(item);
    SetShown(props.*slot->selected, false);
    SetShown(props.*slot->tick, true);
    if (window >= 0) SetShown(WindowHintBar(window), false);
    return;
  }
  PlayCustomerReaction(customer);
  PlayRecipeComplete();
  ItemOneOff(item);
  SetShown(props.*slot->selected, false);
  SetShown(props.*slot->tick, true);
  // The completed card is scheduled to hide twice: here under the slot's own operation after 0.1
  // s, and in ResetterMultipleRecipes under kTurnOffRecipe after 1.7 s. The separate names keep
  // the two calls from taking each other's pending entry.
  HideCardLater(slot->cardOff, this->*slot->cardField, card, kCardOffDelay);
  *counter = 0;
  ResetterMultipleRecipes(card, customer, tipCalc);
  CalmWindow(customer, window);
}

void Gameplay::ResetterMultipleRecipes(Element* card, Element* customer, float fill) {
  if (!card || !customer) return;
  HideCardLater(kTurnOffRecipe, recipeoff, card, kMultiCardOffDelay);
  HideChild(*card, CustomerRecipe::kTick);
  const int window = WindowOfCustomer(*customer);
  if (window >= 0) {
    // The tip is taken from the patience left at this moment.
    Image* timer = WindowTimer(window).get();
    fill = timer ? timer->fillAmount() : 0.0f;
    CancelCalls(PatienceOperationName(window));
  }
  IncreaseProgressBar_SetStars(customer, fill);
  RestartForward(NthComponent<TweenPosition>(*customer, 1));
  ResetCustomer(customer);
}

// A tray is emptied rather than hidden: it stays on the counter for the
// next burger, and is no longer the dustbin's pick.
void Gameplay::ItemOneOff(Element* item) {
  if (!item) return;
  if (auto* tray = item->GetComponent<BurgerTray>()) {
    tray->Empty();
    if (FirstItem.get() == item) ForgetFirstItem();
  } else {
    item->SetActive(false);
  }
  const std::string& name = item->name();
  // The comparison is case-sensitive, and the machine is looked up by the item's name plus
  // "Machine": "juice" finds "juiceMachine".
  if (name != "Fries" && name != "juice" && name != "cola") return;
  Element* holder = machines.get();
  // Without an assigned holder, the machines are searched under the first child of this element's
  // first child, so that nesting matters wherever machines is left empty.
  if (!holder) {
    Element* first = element().GetChild(0);
    holder = first ? first->GetChild(0) : nullptr;
  }
  Element* machineElement = holder ? holder->FindChild(name + "Machine") : nullptr;
  auto* machine = machineElement ? machineElement->GetComponent<ColaAndJuice>() : nullptr;
  if (machine)
    machine->Restart();
  else
    LogWarning(world().log(), "Serving",
               "'" + name + "' was served, but the kitchen has no '" + name + "Machine' to restart");
}

// Records which card this particular call is to hide, because field holds just the latest one. If
// card A finishes at 0 s and card B at 1 s, both with a 1.7 s delay, field already points at B
// when the first call runs; the pending entry still gives it A.
void Gameplay::HideCardLater(NameId op, Handle<Element>& field, Element* card, float delay) {
  field.reset(card);
  const std::optional<int64_t> after = DelayMicros(delay);
  // Nothing is scheduled without a usable delay, so no entry may be added either: it would stay in
  // the list and be matched to a later call of the same name.
  if (!after) return;
  pendingCardHides_.push_back({time().gameMicros() + *after, op, Handle<Element>(card)});
  CallLater(op, delay);
}

void Gameplay::HideDueCard(NameId op, const Handle<Element>& field) {
  // Calls of one name fall due in due-time order, ties in scheduling order:
  // the earliest pending entry of that name is this call's own card.
  auto own = pendingCardHides_.end();
  // The strict comparison keeps the earlier entry on equal due times, which matches the scheduling
  // order because entries are appended.
  for (auto it = pendingCardHides_.begin(); it != pendingCardHides_.end(); ++it)
    if (it->op == op && (own == pendingCardHides_.end() || it->due < own->due)) own = it;
  if (own == pendingCardHides_.end()) {
    SetShown(field, false);
    return;
  }
  // Copied out first, since erase invalidates own.
  Handle<Element> card = own->card;
  pendingCardHides_.erase(own);
  SetShown(card, false);
}

// Each operation passes its own name with the field that HideCardLater fills for that name; mixing
// the pairs would hide another slot's card in the fallback case.
void Gameplay::TurnOffRecipe() { HideDueCard(kTurnOffRecipe, recipeoff); }
void Gameplay::TurnOffRecipeTwo_C1() { HideDueCard(kTurnOffRecipeTwo_C1, recipeoffTwo_C1); }
void Gameplay::TurnOffRecipeTwo_C2() { HideDueCard(kTurnOffRecipeTwo_C2, recipeoffTwo_C2); }
void Gameplay::TurnOffRecipeThree_C1() { HideDueCard(kTurnOffRecipeThree_C1, recipeoffThree_C1); }
void Gameplay::TurnOffRecipeThree_C2() { HideDueCard(kTurnOffRecipeThree_C2, recipeoffThree_C2); }
void Gameplay::TurnOffRecipeThree_C3() { HideDueCard(kTurnOffRecipeThree_C3, recipeoffThree_C3); }

}  // namespace ovr
