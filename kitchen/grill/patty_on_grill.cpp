/*
 * Takes a patty from raw through cooked to burnt, with each bar step scheduling the one after it.
 * Showing the element starts the cooking chain; when the bar has run down, that chain refills it
 * and hands over to the burn chain. A tap on a cooked patty needs a waiting tray and otherwise
 * changes nothing, while a burnt one can go at once. Both ways out lower the patty count shared
 * with the drawers and hide the element, which frees the place for the next patty.
 */
#include "kitchen/grill/patty_on_grill.h"

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "kitchen/cooking_bar.h"
#include "kitchen/grill/burger_names.h"
#include "kitchen/level_link.h"
#include "kitchen/recipe_order.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr float kFirstStepDelay = 0.1f;
constexpr float kCookStepDelay = 0.1f;
constexpr float kUpgradedCookStepDelay = 0.08f;  // "GrillUpgrade" 1
constexpr float kFastestCookStepDelay = 0.05f;   // any other value, negative ones too
constexpr float kBurnStepDelay = 0.2f;

void PlayTap() {
  if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->Tap);
}

}  // namespace

PattyOnGrill::PattyOnGrill() {
  RegisterOperation(NameText(kCookingPatty), [this] { CookingPatty(); });
  RegisterOperation(NameText(kCookingBurnedBar), [this] { CookingBurnedBar(); });
}

Image* PattyOnGrill::CookingBar() const { return cooking_bar::Fill(element()); }

void PattyOnGrill::SetPicture(const std::string& sprite) {
  if (auto* img = element().GetComponent<Image>()) img->setSprite(sprite);
}

void PattyOnGrill::SetBarPicture(const std::string& sprite) {
  if (Image* bar = CookingBar()) bar->setSprite(sprite);
}

void PattyOnGrill::SetOwnButton(bool on) {
  if (auto* b = element().GetComponent<Button>()) b->setEnabled(on);
}

void PattyOnGrill::OnEnable() {
  IsBurn = false;
  // The button stays off until CookingPatty finds the bar run down, so a raw patty cannot be
  // taken.
  SetOwnButton(false);
  SetPicture(rawSprite);
  cooking_bar::Show(element(), true);
  SetBarPicture(progressBar);
  if (!CookingBar())
    LogError(world().log(), "Grill",
             "patty '" + element().Path() + "' has no \"" + cooking_bar::kFrame + "/" + cooking_bar::kFill + "\" fill");
  // The fill is not reset: every take-out and every burn leaves it at 1.
  CallLater(kCookingPatty, kFirstStepDelay);
}

void PattyOnGrill::CookingPatty() {
  // Drops a step that is still pending, so that a single chain moves the bar; two would drain it
  // at double speed.
  CancelCalls(kCookingPatty);
  Image* bar = CookingBar();
  if (!bar) return;
  if (!cooking_bar::StepTowards(*bar, 0.0f)) {  // cooked
    SetOwnButton(true);
    SetPicture(cookSprite);
    bar->setFillAmount(1.0f);
    SetBarPicture(burnedProgressBar);
    CallLater(kCookingBurnedBar, kFirstStepDelay);
    return;
  }
  // Read again on each step, so a changed upgrade sets the pace from the next step on: 0 waits 0.1
  // s, 1 waits 0.08 s, and 2 or -1 waits 0.05 s.
  const int32_t upgrade = keys::GrillUpgrade.Get(world().store());
  if (upgrade < 0 && !warnedUpgrade_) {
    LogWarning(world().log(), "Grill",
               "saved GrillUpgrade is " + std::to_string(upgrade) + "; cooking at the fastest speed");
    warnedUpgrade_ = true;
  }
  const float delay = upgrade == 0 ? kCookStepDelay : upgrade == 1 ? kUpgradedCookStepDelay : kFastestCookStepDelay;
  CallLater(kCookingPatty, delay);
}

void PattyOnGrill::CookingBurnedBar() {
  CancelCalls(kCookingBurnedBar);
  Image* bar = CookingBar();
  if (!bar) return;
  if (cooking_bar::StepTowards(*bar, 0.0f)) {
    // Unlike the ovens, the grill burns on the tutorial level too.
    CallLater(kCookingBurnedBar, kBurnStepDelay);
    return;
  }
  // No further step is scheduled from here. The button stays on, so the burnt patty holds its
  // place until it is tapped.
  SetPicture(burnedSprite);
  IsBurn = true;
  bar->setFillAmount(1.0f);
  SetBarPicture(progressBar);
  cooking_bar::Show(element(), false);
}

Element* PattyOnGrill::TrayWaitingForPatty() const {
  const RecipeOrder* queue = RecipeOrder::instance.get();
  if (!queue) return nullptr;
  for (std::size_t slot = 0; slot < 6 && slot < queue->Order.size(); ++slot) {
    const int k = queue->Order[slot];
    // Queue entries count trays from 1, so 2 means PlatesToGo[1]. An entry of 0 has to be skipped
    // before the cast, where -1 would become a huge index.
    if (k < 1 || k > static_cast<int>(PlatesToGo.size())) continue;
    Element* tray = PlatesToGo[static_cast<std::size_t>(k - 1)].get();
    if (!tray || burger::Shown(*tray, burger::kPatty)) continue;
    // A queued tray with neither bun nor bread is passed over, so a later tray that is ready can
    // get the patty first.
    if (burger::Shown(*tray, burger::kBun) || burger::Shown(*tray, burger::kBread)) return tray;
  }
  return nullptr;
}

void PattyOnGrill::LeaveGrill() {
  // A count below zero would let the drawer put on more patties than its limit allows.
  if (GameManager* gm = GameManager::Instance()) gm->currentPattyOnBurner = std::max(0, gm->currentPattyOnBurner - 1);
}

void PattyOnGrill::OnClickPatty() {
  if (IsBurn) {
    // Straight to the dustbin, whatever the trays hold: the place is free again.
    LeaveGrill();
    PlayTap();
    if (LevelLink* level = LevelLink::Current())
      level->Dustbin();
    else
      LogWarning(world().log(), "Grill", "no level screen to throw the burnt patty away");
    element().SetActive(false);
    return;
  }
  Element* tray = TrayWaitingForPatty();
  if (!tray) return;  // it stays and keeps counting down
  PlayTap();
  // The burn chain ends before the bar is refilled, so no pending step can take from the full bar
  // the next patty starts with.
  CancelCalls(kCookingBurnedBar);
  if (Image* bar = CookingBar()) bar->setFillAmount(1.0f);
  if (Element* patty = tray->FindChild(burger::kPatty)) patty->SetActive(true);
  LeaveGrill();
  element().SetActive(false);
}

}  // namespace ovr
