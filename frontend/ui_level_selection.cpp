/*
 * Turns the saved unlock count into open level buttons, and a tap into the push of level play.
 * Start reads the count into unLockedLevels, and Accepts checks taps against that copy. An
 * accepted tap goes from OnLevelButton through OnLevelClick to OnNextClick, which sets
 * loadingStarted_ and starts the loading fills; the bar's fill pushes level play at its end. The
 * fills and the hiding of the locked note are delayed calls by name, each fill scheduling its own
 * next step until its image reads 1.
 */
#include "frontend/ui_level_selection.h"

#include "core/game_manager.h"
#include "core/level_properties.h"
#include "core/menu_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "frontend/ad_requests.h"
#include "platform/key_target.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {

UILevelSelection::UILevelSelection() {
  state = GameState::LevelSelection;
  WantUpdate();
  RegisterOperation("OnNextClick", [this] { OnNextClick(); });
  RegisterOperation(kPrismFilling, [this] { PrismFilling(); });
  RegisterOperation(kLoadingbaaaar, [this] { Loadingbaaaar(); });
  RegisterOperation(kLoadingPrism, [this] { LoadingPrism(); });
  RegisterOperation(kHideLockedNote, [this] { HideLockedNote(); });
}

// Takes a zero-based index, so level n is Button(n - 1); null for a negative index or a missing
// list.
Element* UILevelSelection::Button(int index) const {
  Element* levels = levelsSelection.get();
  return levels && index >= 0 ? levels->GetChild(static_cast<std::size_t>(index)) : nullptr;
}

void UILevelSelection::Start() {
  if (SoundManager* sound = SoundManager::Instance()) sound->ZeroToFull();

  Store& store = world().store();
  unLockedLevels = keys::unlockedLevels.Get(store);
  if (unLockedLevels <= 0) {
    // A fresh install reads 0; a negative value can only be damage, and
    // level 1 is open to everyone.
    if (unLockedLevels < 0)
      LogWarning(world().log(), "Levels", "saved unlockedLevels " + std::to_string(unLockedLevels) + " reset to 1");
    keys::unlockedLevels.Set(store, 1);
    unLockedLevels = keys::unlockedLevels.Get(store);
  }

  for (int i = 0; i < unLockedLevels; ++i) {
    Element* button = Button(i);
    if (button == nullptr) break;  // more levels saved than buttons: the rest stay as they are
    if (Element* lock = button->FindChild(kLock)) lock->SetActive(false);
    if (Element* unlock = button->FindChild(kUnlock)) unlock->SetActive(true);
  }

  // The keyboard's focus starts on the level to play next.
  if (Element* next = Button(unLockedLevels - 1)) next->AddComponent<FocusFirst>();

  if (keys::isUnlockShown.Get(store) == 0) {
    Element* newest = Button(unLockedLevels - 1);
    Element* unlock = newest ? newest->FindChild(kUnlock) : nullptr;
    if (auto* animation = unlock ? unlock->GetComponent<Animation>() : nullptr) {
      animation->setEnabled(true);
      animation->Play(kUnlockClip);
    }
    // Set even when no button or animation was found, so one 0 in the store allows one try.
    keys::isUnlockShown.Set(store, 1);
  }

  if (Image* title = prism.get()) title->setFillAmount(0);
  CallLater(kPrismFilling, kFillEvery);

  if (Image* decoration = Prism.get()) decoration->setFillAmount(0);
  if (Image* bar = LoadingBaar.get()) bar->setFillAmount(0);
  if (Element* panel = LoadingPanel.get()) panel->SetActive(false);
}

void UILevelSelection::Update() {
  // The device back key does what the screen's back button does.
  if (world().input().GetBackKeyDown()) OnBackBtnPress();
}

void UILevelSelection::OnLevelButton(Element& button) {
  auto* props = button.GetComponent<LevelProperties>();
  if (props == nullptr) {
    LogError(world().log(), "Levels", "level button '" + button.name() + "' has no LevelProperties");
    return;
  }
  // Only a tap that starts the loading chooses the level, so a tap on a
  // locked level, or on any level while one is loading, cannot change what
  // is about to be played.
  if (Accepts(props->levelNumber))
    if (GameManager* game = GameManager::Instance()) game->SelectedLevelSet(&button);
  // Has to follow the selection above: it sets loadingStarted_ for an accepted level, after which
  // Accepts refuses, so in the other order the button would not be selected.
  OnLevelClick(props->levelNumber);
}

void UILevelSelection::OnLevelClick(int level) {
  if (Accepts(level)) {
    isLevelClicked = true;
    keys::levelNumber.Set(world().store(), level);
    OnNextClick();
    PlayButtonClick();
  } else if (!loadingStarted_ && level > unLockedLevels) {
    ShowLockedNote(level);
  }
  frontend::ShowInterstitial(world());
}

void UILevelSelection::ShowLockedNote(int level) {
  // Passing the level before it is what opens a level.
  if (Text* text = lockedNoteText.get()) text->setMessage(Msg("Pass level {0} to open it", level - 1));
  if (Element* note = lockedNote.get()) note->SetActive(true);
  // Drops the hide left by an earlier tap: taps at 0 s and 2 s keep the note up until 4.5 s, not
  // 2.5 s.
  CancelCalls(kHideLockedNote);
  CallLater(kHideLockedNote, kLockedNoteSeconds);
}

void UILevelSelection::HideLockedNote() {
  if (Element* note = lockedNote.get()) note->SetActive(false);
}

void UILevelSelection::OnNextClick() {
  if (!isLevelClicked) return;
  // Cleared at once, so a repeated call finds it false and starts no second pair of fills.
  isLevelClicked = false;
  // Not set back in this class: from here on this copy of the screen refuses every level tap.
  loadingStarted_ = true;
  if (!hints.empty()) {
    // The pick is used as an index, so Range has to leave out its upper bound: three hints give 0,
    // 1 or 2.
    const int pick = world().random().Range(0, static_cast<int>(hints.size()));
    if (Element* hint = hints[static_cast<std::size_t>(pick)].get()) hint->SetActive(true);
  }
  if (Element* panel = LoadingPanel.get()) panel->SetActive(true);
  CallLater(kLoadingbaaaar, kFillEvery);
  CallLater(kLoadingPrism, kFillEvery);
}

void UILevelSelection::OnBackBtnPress() {
  PlayButtonClick();
  if (MenuManager* menus = MenuManager::Instance()) menus->PopMenuToState(GameState::MainMenu);
}

void UILevelSelection::PrismFilling() {
  Image* image = prism.get();
  if (image == nullptr) return;
  image->setFillAmount(image->fillAmount() + kPrismStep);
  if (image->fillAmount() == 1.0f)
    CancelCalls(kPrismFilling);
  else
    CallLater(kPrismFilling, kFillEvery);
}

void UILevelSelection::Loadingbaaaar() {
  Image* image = LoadingBaar.get();
  // Without a bar the chain stops here and level play is not pushed.
  if (image == nullptr) return;
  image->setFillAmount(image->fillAmount() + kLoadingStep);
  if (image->fillAmount() == 1.0f) {
    if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::GamePlayScene);
    return;
  }
  CallLater(kLoadingbaaaar, kLoadingEvery);
}

void UILevelSelection::LoadingPrism() {
  Image* image = Prism.get();
  if (image == nullptr) return;
  image->setFillAmount(image->fillAmount() + kLoadingPrismStep);
  // 66 steps of 0.015 reach about 0.99 and the next would pass 1, so this exact test needs the
  // image to hold its amount at 1.
  if (image->fillAmount() != 1.0f) CallLater(kLoadingPrism, kFillEvery);
}

}  // namespace ovr
