// Patience and moods: the patience loops that send a customer away when the
// bar runs out, the 18 blink operations, and the recipe hint bars.
#include <string>

#include "core/game_manager.h"
#include "level/customer_properties.h"
#include "level/gameplay.h"
#include "level/scene_helpers.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr float kPatienceStep = 0.002f;  // fill lost per tick
constexpr float kPatienceTick = 0.1f;    // game seconds between ticks
// The right window turns angry a little earlier than the others.
constexpr float kAngryBelow[3] = {0.11f, 0.1f, 0.1f};
constexpr float kEyesClosedFor = 0.2f;
constexpr float kEyesOpenFor = 2.0f;
constexpr float kAfterAngryFaceFor = 3.0f;

const char* const kPatienceOps[3] = {"RightCustomerProgressBar", "MiddleCustomerProgressBar",
                                     "LeftCustomerProgressBar"};
// Interned once: each loop cancels and reschedules itself ten times a second.
const NameId kPatienceIds[3] = {InternName(kPatienceOps[0]), InternName(kPatienceOps[1]),
                                InternName(kPatienceOps[2])};

const char* const kBlinkOps[3][6] = {
    {"C_one_EyesBlinkCharacterOne", "C_one_EyesBlinkCharacterTwo", "C_one_EyesBlinkCharacterThree",
     "C_one_EyesBlinkCharacterFour", "C_one_EyesBlinkCharacterFive", "C_one_EyesBlinkCharacterSix"},
    {"C_two_EyesBlinkCharacterOne", "C_two_EyesBlinkCharacterTwo", "C_two_EyesBlinkCharacterThree",
     "C_two_EyesBlinkCharacterFour", "C_two_EyesBlinkCharacterFive", "C_two_EyesBlinkCharacterSix"},
    {"C_three_EyesBlinkCharacterOne", "C_three_EyesBlinkCharacterTwo", "C_three_EyesBlinkCharacterThree",
     "C_three_EyesBlinkCharacterFour", "C_three_EyesBlinkCharacterFive", "C_three_EyesBlinkCharacterSix"},
};

}  // namespace

const char* Gameplay::BlinkOperationName(int window, int look) {
  return window >= 0 && window < 3 && look >= 0 && look < 6 ? kBlinkOps[window][look] : "";
}
const char* Gameplay::PatienceOperationName(int window) {
  return window >= 0 && window < 3 ? kPatienceOps[window] : "";
}

const std::vector<std::string>* Gameplay::Look(int look) const {
  const std::vector<std::string>* looks[6] = {&characterOne,  &characterTwo,  &characterThree,
                                              &characterFour, &characterFive, &characterSix};
  return look >= 0 && look < 6 ? looks[look] : nullptr;
}

Handle<Image>& Gameplay::WindowTimer(int window) {
  Handle<Image>* timers[3] = {&rightCustomerTimer, &middleCustomerTimer, &leftCustomerTimer};
  return *timers[window];
}

Handle<Element>& Gameplay::WindowRecipe(int window) {
  Handle<Element>* cards[3] = {&rightWindowRecipe, &middleWindowRecipe, &leftWindowRecipe};
  return *cards[window];
}

Handle<Element>& Gameplay::WindowHintBar(int window) {
  Handle<Element>* bars[3] = {&rightHintBar, &midHintBar, &leftHintBar};
  return *bars[window];
}

void Gameplay::RightCustomerProgressBar() { CustomerProgressBar(0); }
void Gameplay::MiddleCustomerProgressBar() { CustomerProgressBar(1); }
void Gameplay::LeftCustomerProgressBar() { CustomerProgressBar(2); }

// One patience tick every 0.1 s: lower the bar by 0.002; once it is empty
// the customer walks away unserved. On level 1 the right window ticks once
// and then stands still, so the tutorial customer never leaves.
void Gameplay::CustomerProgressBar(int window) {
  const char* op = kPatienceOps[window];
  const NameId id = kPatienceIds[window];
  CancelCalls(id);
  Image* timer = WindowTimer(window).get();
  Element* customer = customers[window].get();
  if (!timer) {
    LogError(world().log(), "Level", std::string(op) + ": the window has no patience fill");
    return;
  }
  if (timer->fillAmount() == 0.0f) {
    CancelCalls(id);
    --inLevelServedCustomers;
    if (customer) RestartForward(NthComponent<TweenPosition>(*customer, 1));
    SetShown(WindowRecipe(window), false);
    ResetCustomer(customer);
    return;
  }
  timer->setFillAmount(timer->fillAmount() - kPatienceStep);
  if (timer->fillAmount() < kAngryBelow[window] && customer)
    SetShown(customer->FindChild(CustomerProperties::kAngry), true);
  if (window == 0 && CurrentLevel() == 1) return;
  CallLater(id, kPatienceTick);
}

// Blinks the window's face while it shows this look: eyes open 2 s, closed
// 0.2 s; an angry face turns back to open eyes for 3 s. Another look on the
// face ends the loop.
void Gameplay::EyesBlink(int window, int look) {
  const char* op = kBlinkOps[window][look];
  CancelCalls(op);
  Element* customer = customers[window].get();
  Element* face = customer ? customer->FindChild(CustomerProperties::kFace) : nullptr;
  const std::vector<std::string>* sprites = Look(look);
  if (!face || !sprites || sprites->size() < 4) return;
  const std::string current = SpriteOf(*face);
  if (current == (*sprites)[1]) {
    SetSpriteOf(*face, (*sprites)[2]);
    CallLater(op, kEyesClosedFor);
  } else if (current == (*sprites)[2]) {
    SetSpriteOf(*face, (*sprites)[1]);
    CallLater(op, kEyesOpenFor);
  } else if (current == (*sprites)[3]) {
    SetSpriteOf(*face, (*sprites)[1]);
    CallLater(op, kAfterAngryFaceFor);
  }
}

void Gameplay::ShowRightPizzaHint(int a) { ShowPizzaHint(0, a); }
void Gameplay::ShowMidPizzaHint(int a) { ShowPizzaHint(1, a); }
void Gameplay::ShowLeftPizzaHint(int a) { ShowPizzaHint(2, a); }

void Gameplay::ShowPizzaHint(int window, int a) {
  if (window < 0 || window > 2) return;
  std::vector<Handle<Element>>* hints[3] = {&rightHint, &midHint, &leftHint};
  std::vector<Handle<Element>>& list = *hints[window];
  if (a < 1 || a > static_cast<int>(list.size())) {
    LogError(world().log(), "Level",
             "hint " + std::to_string(a) + " does not exist (the window has " + std::to_string(list.size()) + ")");
    return;
  }
  for (int w = 0; w < 3; ++w) SetShown(WindowHintBar(w), false);
  for (auto& hint : list) SetShown(hint, false);
  SetShown(list[a - 1], true);
  Element* bar = WindowHintBar(window).get();
  if (!bar) return;
  auto* tween = bar->GetComponent<TweenScale>();
  if (tween) tween->Restart();
  bar->SetActive(true);
  if (tween) tween->PlayForward();
}

}  // namespace ovr
