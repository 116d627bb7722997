// Level start: the per-level reset, the ingredient unlock, the draw of every
// customer's order, the objective and star target, the briefing and Play.
#include <string>

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "kitchen/item_name.h"
#include "kitchen/recipe_order.h"
#include "kitchen/stations.h"
#include "kitchen/tutorial/tutorial_things.h"
#include "level/customer_properties.h"
#include "level/gameplay.h"
#include "level/scene_helpers.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {

namespace {

constexpr int kMaxItemPositions = 8;  // item children every order container holds

// The levels that unlock an ingredient, the saved key that records it and
// the unlock elements shown.
struct UnlockRow {
  int level;
  const SavedKey* key;
  // 0 until OnPlay has shown this row's celebration, then 1.
  const SavedKey* celebrated;
  Handle<Element> Gameplay::*first;
  Handle<Element> Gameplay::*second;  // nullptr: one element
};

// OnPlay walks all rows, while SetRecipesOfCustomers stops at the first one it unlocks. A row
// raises RecipeRange by one even where it shows two elements, as the level 5 row does.
const UnlockRow kUnlocks[] = {
    {3, &keys::unlockPaproni, &keys::CC, &Gameplay::PaproniUnlock, nullptr},
    {5, &keys::unlockOliveMash, &keys::TC, &Gameplay::OliveUnlock, &Gameplay::MashroomUnlock},
    {7, &keys::unlockFish, &keys::LC, &Gameplay::FishUnlock, nullptr},
    {8, &keys::unlockPinapple, &keys::PiC, &Gameplay::PinappleUnlock, nullptr},
    {9, &keys::unlockBeef, &keys::BeC, &Gameplay::BeefUnlock, nullptr},
};

int ItemValue(World& world, const Handle<Element>& container, int position, const char* what) {
  Element* child = container ? container->GetChild(static_cast<std::size_t>(position)) : nullptr;
  ItemName* item = child ? child->GetComponent<ItemName>() : nullptr;
  if (!item) {
    LogError(
        world.log(), "Level",
        std::string(what) + " has no ordered item at position " + std::to_string(position) + "; it counts 0 coins");
    return 0;
  }
  return item->value;
}

void SetChildText(Element* parent, const std::string& path, const std::string& text) {
  Element* e = parent ? parent->Find(path) : nullptr;
  Text* label = e ? e->GetComponent<Text>() : nullptr;
  // A null parent is passed over silently; a warning is logged when the parent exists but lacks
  // the label.
  if (label) {
    label->setText(text);
  } else if (parent) {
    LogWarning(parent->world().log(), "Level", "'" + parent->Path() + "' has no label '" + path + "'");
  }
}

}  // namespace

Gameplay::Gameplay() {
  state = GameState::GamePlayScene;
  WantUpdate();  // the device back key
  RegisterOperation(kOnPlay, [this] { OnPlay(); });
  RegisterOperation(kRandomCustomerSelector, [this] { RandomCustomerSelector(); });
  RegisterOperation(kCustomerAppearenceAfterInterval, [this] { CustomerAppearenceAfterInterval(); });
  RegisterOperation(kCustomerAppearenceAfterInterval2, [this] { CustomerAppearenceAfterInterval2(); });
  // Window numbers run 0 right, 1 middle, 2 left, for both the refill and the patience names.
  RegisterOperation(RefillOperationName(0), [this] { CallRandomCustomerOnRight(); });
  RegisterOperation(RefillOperationName(1), [this] { CallRandomCustomerOnMiddle(); });
  RegisterOperation(RefillOperationName(2), [this] { CallRandomCustomerOnLeft(); });
  RegisterOperation(PatienceOperationName(0), [this] { RightCustomerProgressBar(); });
  RegisterOperation(PatienceOperationName(1), [this] { MiddleCustomerProgressBar(); });
  RegisterOperation(PatienceOperationName(2), [this] { LeftCustomerProgressBar(); });
  // Registers 18 blink names, 6 for each of the 3 windows. w and k are captured by value because
  // the operations run after the loops have ended.
  for (int w = 0; w < 3; ++w)
    for (int k = 0; k < 6; ++k) RegisterOperation(BlinkOperationName(w, k), [this, w, k] { EyesBlink(w, k); });
  RegisterKitchenOperations();
  RegisterMarketOperations();
}

void Gameplay::Awake() {
  BecomeInstance();
  FirstItem = &element();
  // Done in Awake so that Start can rely on chosenLevelNumber and on a customer count that isn't
  // negative.
  ReadChosenLevel();
}

void Gameplay::OnEnable() {
  if (RecipeOrder::instance) RecipeOrder::instance->reset();
}

void Gameplay::OnDisable() {
  if (RecipeOrder::instance) RecipeOrder::instance->reset();
}

// The level list that chose the level is destroyed as soon as this screen is
// pushed, so the chosen numbers are copied now and never read from the
// button again.
void Gameplay::ReadChosenLevel() {
  GameManager* gm = GameManager::Instance();
  std::optional<LevelNumbers> chosen;
  // The copied numbers win; the button's LevelProperties are read only when there are none, and
  // with neither the level plays with one customer.
  if (gm && gm->selectedLevelNumbers) chosen = gm->selectedLevelNumbers;
  if (!chosen && gm && gm->selectedLevel) {
    if (auto* props = gm->selectedLevel->GetComponent<LevelProperties>()) chosen = props->numbers();
  }
  if (chosen) {
    chosenLevelNumber = chosen->levelNumber;
    chosenLevelCustomers = chosen->totalCustomersInLevel;
  } else {
    chosenLevelNumber = gm ? gm->currentLevel : 1;
    chosenLevelCustomers = 1;
    LogWarning(world().log(), "Level",
               "no level was chosen; playing level " + std::to_string(chosenLevelNumber) + " with 1 customer");
  }
  // This only warns. With level 12, SetRecipesOfCustomers matches neither range, so the objective
  // and the recipe type stay 0 and no order takes an item.
  if (chosenLevelNumber < 1 || chosenLevelNumber > 10)
    LogWarning(world().log(), "Level",
               "level number " + std::to_string(chosenLevelNumber) + " is outside 1..10: no orders are drawn");
  if (chosenLevelCustomers < 0) {
    LogWarning(world().log(), "Level",
               "negative customer count " + std::to_string(chosenLevelCustomers) + "; playing with none");
    chosenLevelCustomers = 0;
  }
}

// GameManager's number takes precedence, so Start has to copy chosenLevelNumber into it before
// orders are drawn; until then this can return the previously played level.
int Gameplay::CurrentLevel() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->currentLevel : chosenLevelNumber;
}

// Level start, before the screen's first frame.
void Gameplay::Start() {
  SoundManager* sound = SoundManager::Instance();
  if (sound && !sound->SoundOn) {
    SetShown(SoundOffbtn, true);
    SetShown(SoundOnbtn, false);
  }
  if (sound) sound->Stop();
  pauseCount = 0;
  isExtraCustomer = false;
  SetLabelText(world(), itemPrice, "Default", "itemPrice");
  // Has to run before SetRecipesOfCustomers, which adds to levelObjective: otherwise the previous
  // level's coins would be counted into this one. It also zeroes inLevelServedCustomers, which is
  // set from the label further down.
  LevelWiseResetValues();

  GameManager* gm = GameManager::Instance();
  SetLabelText(world(), CustomerNumbers, std::to_string(chosenLevelCustomers), "CustomerNumbers");
  if (gm) gm->currentLevel = chosenLevelNumber;
  // From here on the customer count is read back from this label. A missing label reads as 0,
  // which leaves the order lists empty and the objective at 0.
  SetLabelText(world(), totalCustomers, std::to_string(chosenLevelCustomers), "totalCustomers");
  inLevelServedCustomers = LabelInt(world(), totalCustomers, "totalCustomers");

  int count = std::max(0, LabelInt(world(), totalCustomers, "totalCustomers"));
  // Sized before the draw because SetRecipesOfCustomers writes only to indexes that exist.
  typeOne_FirstItemSelected.assign(count, 0);
  typeTwo_FirstItemSelected.assign(count, 0);
  typeTwo_SecondItemSelected.assign(count, 0);
  SetRecipesOfCustomers();
  ShowStationsForDrawnOrders();

  // levelObjective is final only after SetRecipesOfCustomers. The dialogs below take the label's
  // text rather than the number, so they show what the label shows, or 0 without it.
  SetLabelText(world(), targetCoins, std::to_string(gm ? gm->levelObjective : 0), "targetCoins");
  const std::string target = targetCoins ? targetCoins->text() : "0";
  SetChildText(pauseDialog.get(), kLevelNumber, std::to_string(CurrentLevel()));
  SetChildText(pauseDialog.get(), kTargetCoins, target);
  SetChildText(pauseDialog.get(), std::string(kGoalCoins) + "/" + kTotalCoins, target);
  Briefing();
}

void Gameplay::LevelWiseResetValues() {
  inLevelServedCustomers = 0;
  SetShown(starOne, false);
  SetShown(starTwo, false);
  SetShown(starThree, false);
  customerTurn = 0;
  if (GameManager* gm = GameManager::Instance()) {
    gm->levelObjective = 0;
    gm->currentBunAndBredOnTray = 0;
    gm->currentFriesOnBoard = 0;
    gm->recipeType = 0;
    gm->currentPattyOnBurner = 0;
    // A fresh screen has nobody at its windows. Every way out of a level
    // leaves the flags clear; this keeps a level from stalling if one did not.
    gm->rightWindowEngaged = false;
    gm->middleWindowEngaged = false;
    gm->leftWindowEngaged = false;
  }
  SetLabelText(world(), rewardCoins, "0", "rewardCoins");
}

void Gameplay::SetRecipesOfCustomers() {
  Store& store = world().store();
  GameManager* gm = GameManager::Instance();
  const int level = CurrentLevel();
  const int unlocked = keys::unlockedLevels.Get(store);

  // At most one ingredient unlocks per level start: the first row whose
  // level is both the one being played and the highest unlocked one.
  for (const UnlockRow& row : kUnlocks) {
    // The level played and the highest unlocked level must both match the row, so replaying level
    // 3 once level 4 is open unlocks nothing; a key already at 1 keeps a second start of level 3
    // from raising RecipeRange again.
    if (level != row.level || unlocked != row.level || row.key->Get(store) == 1) continue;
    row.key->Set(store, 1);
    SetShown(this->*row.first, true);
    if (row.second) SetShown(this->*row.second, true);
    // Raised before the draws below, so the new ingredient can already be ordered in this level.
    // Going from 4 to 5, for example, adds position 4 to RendomRecipe's last draw.
    keys::RecipeRange.Set(store, keys::RecipeRange.Get(store) + 1);
    break;
  }

  const int count = std::max(0, LabelInt(world(), totalCustomers, "totalCustomers"));
  // The draws are priced from the right window's containers; without its CustomerProperties the
  // orders are still drawn but add no coins.
  auto* right = customers[0] ? customers[0]->GetComponent<CustomerProperties>() : nullptr;
  if (!right && level >= 1 && level <= 10)
    LogError(world().log(), "Level", "the right window's customer has no CustomerProperties; orders count 0 coins");
  int objective = gm ? gm->levelObjective : 0;
  int recipeType = gm ? gm->recipeType : 0;
  auto draw = [&](std::vector<int>& into, int i) {
    int p = RendomRecipe();
    if (i < static_cast<int>(into.size())) into[i] = p;
    return p;
  };
  for (int i = 0; i < count; ++i) {
    // Levels 1 to 5 draw one position for each customer and levels 6 to 10 draw two. With 4
    // customers on level 1, where RendomRecipe returns 3, the objective is four times the value of
    // the item at position 3.
    if (level >= 1 && level <= 5) {
      int p = draw(typeOne_FirstItemSelected, i);
      if (right) objective += ItemValue(world(), right->typeOne_FirstItem, p, "the one-item container");
      recipeType = 1;
    } else if (level >= 6 && level <= 10) {
      int p1 = draw(typeTwo_FirstItemSelected, i);
      if (right) objective += ItemValue(world(), right->typeTwo_FirstItem, p1, "the first-item container");
      int p2 = draw(typeTwo_SecondItemSelected, i);
      if (right) objective += ItemValue(world(), right->typeTwo_SecondItem, p2, "the second-item container");
      recipeType = 2;
    }
  }
  if (gm) {
    gm->levelObjective = objective;
    gm->recipeType = recipeType;
  }
  // Writes out the unlock and range changes; the outcome is discarded, so a failed write doesn't
  // stop the level start.
  std::ignore = store.Flush();

  // Star target in single precision: tipValue x difficulty x customers + objective.
  float tip = gm ? gm->tipValue : 0.0f;
  // With a tip of 2, difficulty 3, 5 customers and an objective of 100, this gives 2 x 3 x 5 + 100
  // = 130. Without a GameManager the tip is 0 and the target equals the objective.
  float target = tip * static_cast<float>(difficultyLevel);
  target = target * static_cast<float>(count);
  target = target + static_cast<float>(objective);
  SetLabelText(world(), targetCoinsForStars, FormatGeneral(target), "targetCoinsForStars");
}

void Gameplay::ShowStationFor(const Element* item) {
  const ItemName* name = item ? item->GetComponent<ItemName>() : nullptr;
  if (name && kitchenStations) kitchenStations->Need(name->recipeName);
}

void Gameplay::ShowStationsForDrawnOrders() {
  auto* right = customers[0] ? customers[0]->GetComponent<CustomerProperties>() : nullptr;
  if (!right) return;
  auto showAll = [&](const Handle<Element>& container, const std::vector<int>& drawn) {
    if (!container) return;
    for (int p : drawn) ShowStationFor(container->GetChild(static_cast<std::size_t>(p)));
  };
  // Only the lists of the level's order type hold draws; the others are zeros.
  GameManager* gm = GameManager::Instance();
  const int type = gm ? gm->recipeType : 0;
  if (type == 1) showAll(right->typeOne_FirstItem, typeOne_FirstItemSelected);
  if (type == 2) {
    showAll(right->typeTwo_FirstItem, typeTwo_FirstItemSelected);
    showAll(right->typeTwo_SecondItem, typeTwo_SecondItemSelected);
  }
}

// Lists the recipe names in draw order and keeps duplicates; for two-item levels, the first items
// of all customers come before the second items. The result is empty while the order type is still
// 0.
std::vector<std::string> Gameplay::DrawnRecipes() const {
  std::vector<std::string> out;
  auto* right = customers.empty() || !customers[0] ? nullptr : customers[0]->GetComponent<CustomerProperties>();
  GameManager* gm = GameManager::Instance();
  if (!right || !gm) return out;
  auto add = [&](const Handle<Element>& container, const std::vector<int>& drawn) {
    if (!container) return;
    for (int p : drawn)
      if (Element* item = container->GetChild(static_cast<std::size_t>(p)))
        if (const ItemName* name = item->GetComponent<ItemName>()) out.push_back(name->recipeName);
  };
  if (gm->recipeType == 1) add(right->typeOne_FirstItem, typeOne_FirstItemSelected);
  if (gm->recipeType == 2) {
    add(right->typeTwo_FirstItem, typeTwo_FirstItemSelected);
    add(right->typeTwo_SecondItem, typeTwo_SecondItemSelected);
  }
  return out;
}

int Gameplay::RendomRecipe() {
  Random& rng = world().random();
  // Drawn before the level 1 shortcut, so each call uses up at least one random number; moving it
  // would shift later results of the same generator.
  const int a = rng.Range(0, 2);
  if (CurrentLevel() == 1) return 3;
  // The upper bound is exclusive, so this gives position 0 or 1. The integer division makes 1 / 2
  // equal 0, so a level with a single customer skips this branch.
  if (a == 0 && chosenLevelCustomers / 2 > 0) return rng.Range(0, 2);
  int range = keys::RecipeRange.Get(world().store());
  // A saved 9 becomes 8, so the draw below covers positions 3 to 7 and stays within the item
  // children. rangeWarned_ keeps the warning from repeating for each customer.
  if (range > kMaxItemPositions) {
    if (!rangeWarned_)
      LogWarning(world().log(), "Level",
                 "saved RecipeRange " + std::to_string(range) + " exceeds the " + std::to_string(kMaxItemPositions) +
                     " order items; drawing up to position " + std::to_string(kMaxItemPositions - 1));
    rangeWarned_ = true;
    range = kMaxItemPositions;
  }
  return rng.Range(3, range);
}

void Gameplay::Briefing() {
  SetShown(BlackBG, true);
  SetShown(briefing, true);
  if (briefing) RestartForward(briefing->GetComponent<TweenPosition>());
  SetLabelText(world(), briefing_TargetCoins, targetCoins ? targetCoins->text() : "0", "briefing_TargetCoins");
  SetChildText(briefing.get(), kLevelNumber, std::to_string(CurrentLevel()));
  // Game time stands still behind the briefing until OnPlay sets the scale back to 1.
  world().clock().setTimeScale(0);
}

void Gameplay::OnPlay() {
  if (SoundManager* sound = SoundManager::Instance()) {
    if (!sound->Buttons.empty()) sound->PlayOneShots(sound->Buttons[0]);
    sound->PlayBackGround(1);
    sound->ZeroToFull();
  }
  world().clock().setTimeScale(1);
  SetShown(BlackBG, false);
  SetShown(briefing, false);
  RandomCustomerSelector();
  if (CurrentLevel() == 1) {
    if (TutorialThings* tutorial = TutorialThings::instance.get())
      tutorial->Press(-1);
    else
      LogWarning(world().log(), "Level", "level 1 without its tutorial");
  }

  // Show what is unlocked, celebrating each unlock once. The store is not
  // flushed here; the next flush keeps the celebration keys.
  Store& store = world().store();
  SoundManager* sound = SoundManager::Instance();
  for (const UnlockRow& row : kUnlocks) {
    Element* first = (this->*row.first).get();
    Element* second = row.second ? (this->*row.second).get() : nullptr;
    // Elements of rows not unlocked yet are hidden. second is null for a row with one element,
    // which SetShown accepts.
    if (row.key->Get(store) != 1) {
      SetShown(first, false);
      SetShown(second, false);
      continue;
    }
    SetShown(first, true);
    SetShown(second, true);
    if (row.celebrated->Get(store) != 0) continue;
    for (Element* e : {first, second}) {
      if (!e) continue;
      Element* burst = e->FindChild(kCelebration);
      if (!burst)
        LogWarning(world().log(), "Level", "unlock element '" + e->name() + "' has no " + kCelebration + " child");
      SetShown(burst, true);
    }
    if (sound) sound->PlayOneShots(sound->sparkle);
    // Set even if a burst child was missing, so the sparkle sound and the burst are not repeated
    // the next time a level is played.
    row.celebrated->Set(store, 1);
  }
}

}  // namespace ovr
