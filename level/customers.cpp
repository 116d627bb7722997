// Customers at the windows: the scheduler, arrivals, placing the order,
// dressing the customer, clearing and refilling a window.
#include <string>

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "kitchen/item_name.h"
#include "level/customer_properties.h"
#include "level/gameplay.h"
#include "level/scene_helpers.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr int kItemPositions = 8;     // item children cleared per container
constexpr float kMiddleDelay = 6.0f;  // game seconds until the middle window is filled
constexpr float kLeftDelay = 8.0f;    // ... the left window
constexpr float kRefillDelay = 1.2f;  // a cleared window waits this long
constexpr float kFirstBlinkDelay = 2.0f;
constexpr float kPatienceDelay = 1.7f;

const char* const kRefillOps[3] = {"CallRandomCustomerOnRight", "CallRandomCustomerOnMiddle",
                                   "CallRandomCustomerOnLeft"};
using Props = CustomerProperties;

// Windows run 0 right, 1 middle, 2 left, as in customers and kRefillOps. Any other number gives
// null, and CallRandomCustomerOn dereferences the result unchecked, so it must be given 0 to 2.
bool* EngagedFlag(GameManager& gm, int window) {
  switch (window) {
    case 0:
      return &gm.rightWindowEngaged;
    case 1:
      return &gm.middleWindowEngaged;
    case 2:
      return &gm.leftWindowEngaged;
  }
  return nullptr;
}

// Shows the ordered child of a container and returns it (nullptr if missing).
Element* ShowOrderedItem(World& world, const Handle<Element>& container, int position) {
  Element* child = container ? container->GetChild(static_cast<std::size_t>(position)) : nullptr;
  if (!child) {
    LogError(world.log(), "Level",
             "order container " + (container ? "'" + container->Path() + "'" : std::string("(none)")) +
                 " has no item at position " + std::to_string(position));
    return nullptr;
  }
  // Siblings are not hidden here. ResetCustomer clears the container between customers; without
  // that, an earlier order's item would stay visible beside the new one.
  child->SetActive(true);
  return child;
}

// A missing item or one without an ItemName counts as 0, so an order can still be recorded when
// part of it could not be shown.
int ValueOf(Element* item) {
  ItemName* name = item ? item->GetComponent<ItemName>() : nullptr;
  return name ? name->value : 0;
}

}  // namespace

const char* Gameplay::RefillOperationName(int window) { return window >= 0 && window < 3 ? kRefillOps[window] : ""; }

// The match is by element name, so renaming a customer in the scene breaks it: ResetCustomer then
// gets -1 and neither resets the patience bar nor schedules a refill.
int Gameplay::WindowOfCustomer(const Element& customer) {
  for (int w = 0; w < 3; ++w)
    if (customer.name() == kCustomerNames[w]) return w;
  return -1;
}

// Runs again whenever a window is freed. It fills a free right window at once, only schedules the
// middle and left ones, and ends the level when everyone has arrived and all three windows are
// free.
void Gameplay::RandomCustomerSelector() {
  const int level = CurrentLevel();
  if (level < 1 || level > 10) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    LogError(world().log(), "Level", "no GameManager: customers cannot be seated");
    return;
  }
  // Despite its name, customersServed counts arrivals: it goes up as a customer is seated, not
  // when the order is completed.
  const int arrived = LabelInt(world(), customersServed, "customersServed");
  const int total = LabelInt(world(), totalCustomers, "totalCustomers");
  if (arrived < total) {
    if (!gm->rightWindowEngaged) {
      // The flag goes up before the order is placed, and windowsCounter must be set first because
      // the order placement reads its window from there.
      gm->rightWindowEngaged = true;
      windowsCounter = 0;
      AssignRecipeToCustomerToRightWindow();
      AssignCustomerOnRight();
      // Raised only after the order is placed, since the old count is the index into the drawn
      // orders: the first customer reads entry 0, then the label becomes 1.
      SetLabelText(world(), customersServed, std::to_string(LabelInt(world(), customersServed, "customersServed") + 1),
                   "customersServed");
    }
    // The middle window opens from level 2 and the left from level 5. Their flags stay down until
    // the call fires, so several scheduler runs can queue the same call; ArriveAfterInterval copes
    // with that.
    if (!gm->middleWindowEngaged && level >= 2 && !isExtraCustomer)
      CallLater(kCustomerAppearenceAfterInterval, kMiddleDelay);
    if (!gm->leftWindowEngaged && level >= 5 && !isExtraCustomer)
      CallLater(kCustomerAppearenceAfterInterval2, kLeftDelay);
  } else if (!gm->rightWindowEngaged && !gm->middleWindowEngaged && !gm->leftWindowEngaged) {
    // Reached only when nobody is left to arrive and no window is taken. While a customer still
    // stands at a window nothing happens here; clearing that window runs the scheduler again.
    OnGameEnd();
  }
}

void Gameplay::CustomerAppearenceAfterInterval() { ArriveAfterInterval(1, kCustomerAppearenceAfterInterval); }
void Gameplay::CustomerAppearenceAfterInterval2() { ArriveAfterInterval(2, kCustomerAppearenceAfterInterval2); }

// The scheduled arrival at the middle (1) or left (2) window. The extra
// customer only ever comes to the right window, and a window that is taken
// keeps its customer.
void Gameplay::ArriveAfterInterval(int window, NameId op) {
  // Checked again because other windows may have used up the customers during the delay. With 5 in
  // total and 4 arrived, the right window takes the fifth and this call, queued in the same run,
  // finds 5 >= 5 and seats nobody.
  if (LabelInt(world(), customersServed, "customersServed") >= LabelInt(world(), totalCustomers, "totalCustomers"))
    return;
  GameManager* gm = GameManager::Instance();
  if (!gm || isExtraCustomer) return;
  bool& engaged = window == 1 ? gm->middleWindowEngaged : gm->leftWindowEngaged;
  if (engaged) return;
  // Drops further queued copies of this call. A leftover one could otherwise seat a customer too
  // early once the window is free again.
  CancelCalls(op);
  engaged = true;
  windowsCounter = window;
  AssignRecipeToCustomerToRightWindow();
  AssignCustomerOn(window);
  SetLabelText(world(), customersServed, std::to_string(LabelInt(world(), customersServed, "customersServed") + 1),
               "customersServed");
}

// Places the next pre-drawn order on the window given by windowsCounter.
void Gameplay::AssignRecipeToCustomerToRightWindow() {
  // The extra customer's order does not come from the drawn lists, so it must branch off before
  // the arrival number is used as an index.
  if (isExtraCustomer) {
    PlaceExtraCustomerOrder();
    return;
  }
  const int w = windowsCounter;
  if (w < 0 || w > 2) return;
  const int level = CurrentLevel();
  const int n = LabelInt(world(), customersServed, "customersServed");
  auto* props = customers[w] ? customers[w]->GetComponent<CustomerProperties>() : nullptr;
  if (!props) {
    LogError(world().log(), "Level", "window " + std::to_string(w) + " has no customer with CustomerProperties");
    return;
  }
  // Containers indexed by window: the one-item set serves levels 1 to 5, the two two-item sets
  // levels 6 to 10.
  const Handle<Element>* one[3] = {&c_One_TypeFirst_FirstItem, &c_Two_TypeFirst_FirstItem,
                                   &c_Three_TypeFirst_FirstItem};
  const Handle<Element>* twoA[3] = {&c_One_TypeSecond_FirstItem, &c_Two_TypeSecond_FirstItem,
                                    &c_Three_TypeSecond_FirstItem};
  const Handle<Element>* twoB[3] = {&c_One_TypeSecond_SecondItem, &c_Two_TypeSecond_SecondItem,
                                    &c_Three_TypeSecond_SecondItem};
  // Returns the item position drawn for arrival number n, or -1 with an error when the list is too
  // short, in which case no order is placed.
  auto drawnAt = [&](const std::vector<int>& drawn) -> int {
    if (n >= 0 && n < static_cast<int>(drawn.size())) return drawn[n];
    LogError(world().log(), "Level", "no order was drawn for customer " + std::to_string(n));
    return -1;
  };
  if (level >= 1 && level <= 5) {
    int p = drawnAt(typeOne_FirstItemSelected);
    if (p < 0) return;
    Element* item = ShowOrderedItem(world(), *one[w], p);
    props->recipeValue = ValueOf(item);
    props->typeOne_FirstItemSelected = item;
  } else if (level >= 6 && level <= 10) {
    // Both draws are checked before either item is shown, so a card never ends up with half an
    // order because one list ran short.
    int p1 = drawnAt(typeTwo_FirstItemSelected), p2 = drawnAt(typeTwo_SecondItemSelected);
    if (p1 < 0 || p2 < 0) return;
    Element* first = ShowOrderedItem(world(), *twoA[w], p1);
    Element* second = ShowOrderedItem(world(), *twoB[w], p2);
    // The order is worth the sum of its items: values 10 and 15 give 25. The recorded elements are
    // the very ones now visible on the card.
    props->recipeValue = ValueOf(first) + ValueOf(second);
    props->typeTwo_FirstItemSelected = first;
    props->typeTwo_SecondItemSelected = second;
  }
}

// The rewarded extra customer comes to the right window and orders the
// newest drawable item (position "RecipeRange" - 1) in each of its order's
// containers; the card shows exactly the item that is recorded.
void Gameplay::PlaceExtraCustomerOrder() {
  const int level = CurrentLevel();
  auto* props = customers[0] ? customers[0]->GetComponent<CustomerProperties>() : nullptr;
  if (!props) {
    LogError(world().log(), "Level", "the right window has no customer with CustomerProperties");
    return;
  }
  // RecipeRange is a count, so 5 gives position 4. Out-of-range values are clamped to 0 to 7: a
  // stored 0 gives -1 and becomes 0, a stored 12 gives 11 and becomes 7.
  int p = keys::RecipeRange.Get(world().store()) - 1;
  if (p < 0 || p >= kItemPositions) {
    int fixed = p < 0 ? 0 : kItemPositions - 1;
    LogWarning(world().log(), "Level",
               "extra customer: item position " + std::to_string(p) + " from RecipeRange is out of range; using " +
                   std::to_string(fixed));
    p = fixed;
  }
  if (level >= 1 && level <= 5) {
    Element* item = ShowOrderedItem(world(), c_One_TypeFirst_FirstItem, p);
    props->recipeValue = ValueOf(item);
    props->typeOne_FirstItemSelected = item;
    ShowStationFor(item);
  } else if (level >= 6 && level <= 10) {
    Element* first = ShowOrderedItem(world(), c_One_TypeSecond_FirstItem, p);
    Element* second = ShowOrderedItem(world(), c_One_TypeSecond_SecondItem, p);
    props->recipeValue = ValueOf(first) + ValueOf(second);
    props->typeTwo_FirstItemSelected = first;
    props->typeTwo_SecondItemSelected = second;
    // Whatever this customer orders must have its station in the kitchen.
    ShowStationFor(first);
    ShowStationFor(second);
  }
}

void Gameplay::AssignCustomerOnRight() { AssignCustomerOn(0); }
void Gameplay::AssignCustomerOnMiddle() { AssignCustomerOn(1); }
void Gameplay::AssignCustomerOnLeft() { AssignCustomerOn(2); }

// Dresses the arriving customer in the next look and starts its walk-in,
// blinking (2 s) and patience (1.7 s).
void Gameplay::AssignCustomerOn(int window) {
  // An out-of-range turn restarts at the first look, which keeps k valid for the blink operation's
  // name below.
  if (customerTurn < 0 || customerTurn > 5) customerTurn = 0;
  const int k = customerTurn;
  Element* customer = customers[window].get();
  const std::vector<std::string>* look = Look(k);
  if (!customer) {
    LogError(world().log(), "Level", "window " + std::to_string(window) + " has no customer element");
  } else {
    // Indices 0, 1, 3 and 4 are used here, so a look with fewer than five sprites is refused
    // whole. The customer then keeps the previous sprites, with both moods still hidden.
    if (look && look->size() >= 5) {
      SetSpriteOf(*customer, (*look)[0]);
      if (Element* angry = customer->FindChild(Props::kAngry)) {
        angry->SetActive(false);
        SetSpriteOf(*angry, (*look)[3]);
      }
      if (Element* smile = customer->FindChild(Props::kSmile)) {
        smile->SetActive(false);
        SetSpriteOf(*smile, (*look)[4]);
      }
      if (Element* face = customer->FindChild(Props::kFace)) SetSpriteOf(*face, (*look)[1]);
    } else {
      LogError(world().log(), "Level", "look " + std::to_string(k + 1) + " needs 5 sprites");
      SetShown(customer->FindChild(Props::kAngry), false);
      SetShown(customer->FindChild(Props::kSmile), false);
    }
    // The blink operation is named by window and look together, so it must get k, the look just
    // put on, and not customerTurn after it has advanced.
    CallLater(BlinkOperationName(window, k), kFirstBlinkDelay);
    RestartForward(NthComponent<TweenPosition>(*customer, 0));
    if (auto* props = customer->GetComponent<CustomerProperties>()) {
      props->recipeTypeTwoCount = 0;
      props->recipeTypeThreeCount = 0;
    }
  }
  // The turn moves on, 5 wrapping to 0, even when the window had no customer element; the patience
  // call below is scheduled in that case too.
  customerTurn = k == 5 ? 0 : k + 1;
  CallLater(PatienceOperationName(window), kPatienceDelay);
}

// Clears a window after its customer has left (the caller has started the
// walk-away) and calls the next customer 1.2 s later.
void Gameplay::ResetCustomer(Element* customer) {
  if (!customer) {
    LogError(world().log(), "Level", "ResetCustomer without a customer");
    return;
  }
  const int w = WindowOfCustomer(*customer);
  if (w >= 0) {
    if (Image* timer = WindowTimer(w).get()) {
      // The bar is the timer image's parent. It is hidden and refilled to 1 so that the next
      // customer starts with full patience.
      SetShown(timer->element().parent(), false);
      timer->setFillAmount(1);
    }
  }
  if (auto* props = customer->GetComponent<CustomerProperties>()) {
    props->typeOne_FirstItemSelected = nullptr;
    props->typeTwo_FirstItemSelected = nullptr;
    props->typeTwo_SecondItemSelected = nullptr;
    props->typeThree_FirstItemSelected = nullptr;
    props->typeThree_SecondItemSelected = nullptr;
    props->typeThree_ThirdItemSelected = nullptr;
    for (const Handle<Element>* c :
         {&props->typeOne_FirstItem, &props->typeTwo_FirstItem, &props->typeTwo_SecondItem, &props->typeThree_FirstItem,
          &props->typeThree_SecondItem, &props->typeThree_ThirdItem}) {
      if (!*c) continue;
      // Hides all eight positions instead of just the ordered ones, so the container is empty
      // whatever was shown in it.
      for (int i = 0; i < kItemPositions; ++i) SetShown((*c)->GetChild(i), false);
    }
    props->recipeValue = 0;
    props->recipeTypeTwoCount = 0;
    props->recipeTypeThreeCount = 0;
  } else {
    LogError(world().log(), "Level", "customer '" + customer->name() + "' has no CustomerProperties");
  }
  // The window's engaged flag stays up during this wait, which keeps the scheduler from seating
  // anyone there until the refill call lowers it.
  if (w >= 0) CallLater(kRefillOps[w], kRefillDelay);
}

void Gameplay::CallRandomCustomerOnRight() { CallRandomCustomerOn(0); }
void Gameplay::CallRandomCustomerOnMiddle() { CallRandomCustomerOn(1); }
void Gameplay::CallRandomCustomerOnLeft() { CallRandomCustomerOn(2); }

// Frees the window and runs the scheduler.
void Gameplay::CallRandomCustomerOn(int window) {
  // Removes any duplicate refill call. A second one would lower the flag of a window that has just
  // been filled and let another customer be seated over the first.
  CancelCalls(kRefillOps[window]);
  if (Element* customer = customers[window].get()) {
    // The matched ticks are hidden here and not in ResetCustomer, so they are cleared only when
    // the refill falls due.
    if (auto* props = customer->GetComponent<CustomerProperties>()) {
      for (const Handle<Element>* tick :
           {&props->typeOne_FirstItemMatchedTick, &props->typeTwo_FirstItemMatchedTick,
            &props->typeTwo_SecondItemMatchedTick, &props->typeThree_FirstItemMatchedTick,
            &props->typeThree_SecondItemMatchedTick, &props->typeThree_ThirdItemMatchedTick})
        SetShown(*tick, false);
    }
  }
  // The flag must fall before the scheduler runs, because the scheduler both looks for free
  // windows and ends the level only when all three are free.
  if (GameManager* gm = GameManager::Instance()) *EngagedFlag(*gm, window) = false;
  RandomCustomerSelector();
}

}  // namespace ovr
