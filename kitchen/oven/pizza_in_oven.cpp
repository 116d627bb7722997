/*
 * Bakes the pizza found in the oven and then lets it burn, using one bar for both: it fills while
 * baking and runs down afterwards. Showing the baking element picks the pizza and starts the first
 * chain of calls; each step schedules the next, and the finished bake hands over to the burn
 * chain. The oven's door is driven only through two flags on the parent's animator. A tap opens
 * the oven in either case, but IsBurn decides whether the pizza becomes tappable or goes to the
 * dustbin.
 */
#include "kitchen/oven/pizza_in_oven.h"

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "kitchen/cooking_bar.h"
#include "kitchen/level_link.h"
#include "kitchen/my_recipe.h"
#include "kitchen/oven/oven_door.h"
#include "kitchen/tutorial/tutorial_things.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {
namespace {

const Color kBakingColour = Color::FromHex(0x4caf50);
const Color kBurnColour = Color::FromHex(0xffffff);

constexpr float kFirstStepDelay = 0.1f;
constexpr float kBakeStepDelay = 0.1f;
constexpr float kFastBakeStepDelay = 0.08f;  // with the grill upgrade
constexpr float kBurnStepDelay = 0.2f;
constexpr float kTutorialDelay = 1.0f;
constexpr int kTutorialOvenStep = 5;
constexpr float kBurntThrowDelay = 2.0f;

// Without a GameManager this is false, so the pizza can burn.
bool OnTutorialLevel() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->currentLevel == 1;
}

}  // namespace

PizzaInOven::PizzaInOven() {
  RegisterOperation(NameText(kCookingPiza), [this] { CookingPiza(); });
  RegisterOperation(NameText(kCookingBurnedBar), [this] { CookingBurnedBar(); });
  RegisterRoutine(kWaitingTutorial, [this] { return waitingTutorial(); });
}

Image* PizzaInOven::CookingBar() const { return cooking_bar::Fill(element()); }

Animator* PizzaInOven::OvenAnimator() const {
  Element* oven = element().parent();
  return oven ? oven->GetComponent<Animator>() : nullptr;
}

std::string PizzaInOven::SpriteFor(const std::string& sprite, const Element& pizza) {
  std::size_t star = sprite.find('*');
  if (star == std::string::npos) return sprite;
  // The element's own name serves as the recipe only when the pizza has no MyRecipe; an empty
  // myRecipe is used as it is and simply removes the star.
  std::string recipe = pizza.name();
  if (auto* r = pizza.GetComponent<MyRecipe>()) recipe = r->myRecipe;
  constexpr std::string_view kSuffix = "Pizza";
  // "ChickenPizza" has 12 characters and loses 5, leaving "Chicken". A recipe named just "Pizza"
  // is no longer than the suffix and stays whole.
  if (recipe.size() > kSuffix.size() && recipe.ends_with(kSuffix)) recipe.resize(recipe.size() - kSuffix.size());
  return sprite.substr(0, star) + recipe + sprite.substr(star + 1);
}

void PizzaInOven::SetPizzaSprite(const std::string& sprite) {
  Element* pizza = _currentPizza.get();
  if (!pizza) return;
  std::string name = SpriteFor(sprite, *pizza);
  if (auto* img = pizza->GetComponent<Image>())
    img->setSprite(name);
  else if (auto* sr = pizza->GetComponent<SpriteRenderer>())
    sr->setSprite(name);
  else
    LogWarning(world().log(), "Oven", "pizza '" + pizza->Path() + "' has no picture");
}

void PizzaInOven::SetPizzaButton(bool on) {
  Element* pizza = _currentPizza.get();
  if (!pizza) return;
  if (auto* b = pizza->GetComponent<Button>()) b->setEnabled(on);
}

void PizzaInOven::OnEnable() {
  // The first pizza shown in list order is the one baked, so it must be shown before this element
  // is.
  for (const Handle<Element>& p : Pizza)
    if (p && p->activeInScene()) {
      _currentPizza = p;
      break;
    }
  if (!_currentPizza) LogWarning(world().log(), "Oven", "'" + element().Path() + "' bakes without a pizza in it");
  IsBurn = false;
  if (auto* own = element().GetComponent<Button>()) own->setEnabled(false);
  SetPizzaButton(false);
  SetPizzaSprite(rawSprite);
  cooking_bar::Show(element(), true);
  if (Image* bar = CookingBar())
    bar->setColor(kBakingColour);
  else
    LogError(world().log(), "Oven",
             "'" + element().Path() + "' has no \"" + cooking_bar::kFrame + "/" + cooking_bar::kFill + "\" fill");
  // The fill is not reset: it is 0 after every take-out and every burn.
  CallLater(kCookingPiza, kFirstStepDelay);
}

void PizzaInOven::CookingPiza() {
  // Leaves a single chain moving the bar; a second one would bake at double speed.
  CancelCalls(kCookingPiza);
  Image* bar = CookingBar();
  if (!bar) return;
  if (!cooking_bar::StepTowards(*bar, 1.0f)) {  // baked
    // Tells the door that the pizza is baked; the burn countdown begins at the same moment, 0.1 s
    // before its first step.
    if (Animator* oven = OvenAnimator()) oven->SetBool(OvenDoor::kCanOpen, true);
    SetPizzaSprite(cookSprite);
    bar->setColor(kBurnColour);
    CallLater(kCookingBurnedBar, kFirstStepDelay);
    if (OnTutorialLevel()) StartRoutine(waitingTutorial(), kWaitingTutorial);
    return;
  }
  int32_t upgrade = keys::GrillUpgrade.Get(world().store());
  if (upgrade != 0 && upgrade != 1 && !warnedUpgrade_) {
    LogWarning(world().log(), "Oven", "saved GrillUpgrade is " + std::to_string(upgrade) + "; baking at normal speed");
    warnedUpgrade_ = true;
  }
  // Only an upgrade of exactly 1 speeds up the bake: 0 and 2 both wait 0.1 s a step, whereas the
  // grill cooks fastest at 2.
  CallLater(kCookingPiza, upgrade == 1 ? kFastBakeStepDelay : kBakeStepDelay);
}

void PizzaInOven::CookingBurnedBar() {
  CancelCalls(kCookingBurnedBar);
  Image* bar = CookingBar();
  if (!bar) return;
  if (!cooking_bar::StepTowards(*bar, 0.0f)) {  // burnt
    // The chain ends here with the bar run down to 0, where the next bake has to start. From now
    // on a tap throws the pizza away.
    SetPizzaSprite(burnedSprite);
    IsBurn = true;
    bar->setColor(kBakingColour);
    cooking_bar::Show(element(), false);
    return;
  }
  // On the tutorial level the countdown stops here: the pizza never burns.
  if (!OnTutorialLevel()) CallLater(kCookingBurnedBar, kBurnStepDelay);
}

Routine PizzaInOven::waitingTutorial() {
  co_await WaitGameTime{kTutorialDelay};
  // Looked up after the wait, so a tutorial that has gone in the meantime is skipped.
  if (TutorialThings* tutorial = TutorialThings::instance.get()) tutorial->Press(kTutorialOvenStep);
}

void PizzaInOven::OpenOven() {
  if (Animator* oven = OvenAnimator()) {
    // Both flags change together: the oven can take a pizza again, and no baked one counts as
    // being inside.
    oven->SetBool(OvenDoor::kOpen, true);
    oven->SetBool(OvenDoor::kCanOpen, false);
  } else {
    LogError(world().log(), "Oven", "'" + element().Path() + "' is not inside an oven with an animator");
  }
}

void PizzaInOven::OnClickPiza() {
  Image* bar = CookingBar();
  if (IsBurn) {
    // The burnt pizza stays visible for 2 s until the dustbin hides it, and must not be moved to a
    // serving place in that time.
    SetPizzaButton(false);
    CancelCalls(kCookingBurnedBar);
    CancelCalls(kCookingPiza);
    if (bar) bar->setFillAmount(0.0f);
    OpenOven();
    if (LevelLink* level = LevelLink::Current())
      level->Dustbinwait(_currentPizza.get(), kBurntThrowDelay);
    else
      LogWarning(world().log(), "Oven", "no level screen to throw the burnt pizza away");
    return;
  }
  if (LevelLink* level = LevelLink::Current()) level->ForgetFirstItem();
  // From now on the pizza itself can be tapped, to move it to a serving place.
  SetPizzaButton(true);
  OpenOven();
  // Both chains stop before the bar is emptied, so that no late step moves it again. The next bake
  // fills from whatever is left: a remainder of 0.4 would cut it short by two fifths.
  CancelCalls(kCookingBurnedBar);
  CancelCalls(kCookingPiza);
  if (bar) bar->setFillAmount(0.0f);
}

}  // namespace ovr
