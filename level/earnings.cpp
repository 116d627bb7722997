// Earnings, tips and stars: a completed order pays its coin value into the
// earnings and a tip that grows with the patience left into the tips; both
// move the star bar, whose marks show at 0.3, 0.6 and 0.9.
#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "level/customer_properties.h"
#include "level/gameplay.h"
#include "level/scene_helpers.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr float kTipPerPatience = 50.0f;  // coins of tip for a full patience bar, times tipValue

struct StarMark {
  Handle<Element> Gameplay::*star;
  double threshold;
};
const StarMark kStarMarks[] = {{&Gameplay::starOne, 0.3}, {&Gameplay::starTwo, 0.6}, {&Gameplay::starThree, 0.9}};

// Coin amounts go to the nearest whole coin, halves to the even neighbour.
int RoundCoins(float amount) { return static_cast<int>(std::nearbyint(amount)); }

}  // namespace

void Gameplay::IncreaseProgressBar_SetStars(Element* customer, float p) {
  auto* order = customer ? customer->GetComponent<CustomerProperties>() : nullptr;
  if (!order) {
    LogError(world().log(), "Earnings", "a completed order without its customer's order; nothing is credited");
    return;
  }
  GameManager* gm = GameManager::Instance();
  const float tipValue = gm ? gm->tipValue : 0.0f;
  if (!gm) LogWarning(world().log(), "Earnings", "no GameManager: the order pays no tip");

  const float target = LabelFloat(world(), targetCoinsForStars, "targetCoinsForStars");
  const float unit = 1.0f / target;
  const float tip = p * kTipPerPatience * tipValue;
  SetLabelText(world(), rewardCoins, std::to_string(LabelInt(world(), rewardCoins, "rewardCoins") + RoundCoins(tip)),
               "rewardCoins");
  SetLabelText(world(), EarnedCoins, std::to_string(LabelInt(world(), EarnedCoins, "EarnedCoins") + order->recipeValue),
               "EarnedCoins");

  // A star target that is not a positive number would turn the bar's step
  // into infinity or NaN; the coins still count, the bar stays.
  if (!(target > 0.0f) || !std::isfinite(unit)) {
    LogError(world().log(), "Earnings",
             "star target '" + (targetCoinsForStars ? targetCoinsForStars->text() : "") +
                 "' is not a positive number; the star bar does not move");
    return;
  }
  levelProgressBarValue = (tip + static_cast<float>(order->recipeValue)) * unit;
  Image* bar = levelProgressBar.get();
  if (!bar) {
    LogWarning(world().log(), "Earnings", "no star bar to fill");
    return;
  }
  bar->setFillAmount(bar->fillAmount() + levelProgressBarValue);
  for (const StarMark& mark : kStarMarks) {
    Element* star = (this->*mark.star).get();
    if (!star || star->activeFlag() || static_cast<double>(bar->fillAmount()) < mark.threshold) continue;
    star->SetActive(true);
    if (auto* pop = star->GetComponent<TweenScale>()) pop->PlayForward();
  }
}

Routine Gameplay::ShowStar(Element* star, float d) {
  Handle<Element> target(star);
  co_await WaitGameTime{d};
  if (!onceSound) {
    if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->sparkle);
    onceSound = true;
  }
  SetShown(target, true);
}

}  // namespace ovr
