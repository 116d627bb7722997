// The in-level dialogs and the ways out of a level: pause and resume, home,
// next and replay, the rate-us prompt, and the device back key.
//
// Leaving a level (home, next, replay) ends everything of this screen at
// once: its delayed calls and routines, the looping one-shot sound, the
// window flags and a stopped clock. The screen stack destroys the screen at
// the end of the frame; nothing of it may run on the level list meanwhile.
#include <string>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "level/gameplay.h"
#include "level/level_end_names.h"
#include "level/scene_helpers.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr int kMenuTrack = 0;

bool Shown(const Handle<Element>& e) { return e && e->activeFlag(); }

}  // namespace

void Gameplay::OnPause() {
  if (leaving_) return;
  PlayButtonClick();
  if (pauseCount == 0) LevelAdsOrFacade().ShowInterstitial();
  pauseCount += 1;
  SetShown(BlackBG, true);
  ShowDialog(pauseDialog);
  if (pauseDialog) {
    Element* label = pauseDialog->Find(names::kPauseEarnedCoins);
    if (Text* text = label ? label->GetComponent<Text>() : nullptr)
      text->setText(EarnedCoins ? EarnedCoins->text() : "0");
  }
  world().clock().setTimeScale(0);
}

void Gameplay::OnResume() {
  if (leaving_) return;
  PlayButtonClick();
  CloseDialog(pauseDialog);
  // A pause opened over the briefing goes back to the briefing: the clock
  // stays stopped until Play and the backdrop keeps the kitchen untouchable.
  if (Shown(briefing)) return;
  // Over the rate prompt (the back key pauses there too) the backdrop stays.
  if (!Shown(RateUsDialog)) SetShown(BlackBG, false);
  world().clock().setTimeScale(1);
}

void Gameplay::OnHomefromPause() { LeaveLevel(); }

void Gameplay::OnLevelPassNextButton() {
  if (leaving_) return;
  if (CurrentLevel() != keys::kLastLevel) LevelAdsOrFacade().ShowInterstitial();
  LeaveLevel();
}

void Gameplay::OnReplayButton() {
  if (leaving_) return;
  PlayButtonClick();
  LevelAdsOrFacade().ShowInterstitial();
  LeaveLevel(/*click=*/false);
}

void Gameplay::LeaveLevel(bool click) {
  if (leaving_) return;
  // Leaving on a rate-prompt turn (through the pause the back key opens)
  // still keeps the pass.
  if (passPending_) CreditPass();
  leaving_ = true;
  if (GameManager* gm = GameManager::Instance()) {
    gm->leftWindowEngaged = false;
    gm->middleWindowEngaged = false;
    gm->rightWindowEngaged = false;
  }
  if (click) PlayButtonClick();
  SoundManager* sound = SoundManager::Instance();
  if (sound && sound->OneShotLooper) sound->OneShotLooper->Stop();
  CancelCalls();
  StopAllRoutines();
  CloseDialog(pauseDialog);
  SetShown(BlackBG, false);
  world().clock().setTimeScale(1);
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::LevelSelection);
  if (sound) sound->PlayBackGround(kMenuTrack);
}

// The page is opened first: "RateUs" is kept only when the system's opener
// started with it, so a prompt whose page never opened comes back (the
// screen's notice tells the player).
void Gameplay::OnRateUsButton() {
  PlayButtonClick();
  if (world().urls().Open(rateUsAddress)) {
    Store& store = world().store();
    keys::RateUs.Set(store, 1);
    std::ignore = store.Flush();
  } else {
    LogWarning(world().log(), "Level", "the store page '" + rateUsAddress + "' could not be opened");
  }
  CloseDialog(RateUsDialog);
}

void Gameplay::OnMayBeLaterButton() {
  PlayButtonClick();
  CloseDialog(RateUsDialog);
}

void Gameplay::OnSettingsFromPause() {
  if (leaving_) return;
  PlayButtonClick();
  if (SettingsPanel* panel = settingsPanel.get()) {
    panel->ShowMain();
    panel->element().SetActive(true);
  }
}

void Gameplay::OnSettingsClosed() {
  if (SettingsPanel* panel = settingsPanel.get()) panel->element().SetActive(false);
}

// First rule that applies: the settings panel takes the key (a page of it
// closes first, then the panel, back to the pause dialog); the upgrade dialog keeps the key; the market
// closes; a result dialog or the offer keeps it; anything else pauses (also
// the briefing, the rate prompt and an open pause dialog).
void Gameplay::OnBackBtnPress() {
  if (leaving_) return;
  if (SettingsPanel* panel = settingsPanel.get(); panel && panel->element().activeFlag()) {
    panel->Back();
    return;
  }
  if (Shown(upgradeDialog)) return;
  if (Shown(Market)) {
    OnMarketClose();
    return;
  }
  if (Shown(levelFail) || Shown(levelPass) || Shown(levelFailExtraCustomerDialog)) return;
  OnPause();
}

void Gameplay::Update() { PollBackKey(); }

// The device back key reaches this screen while it is the top of the stack.
void Gameplay::PollBackKey() {
  if (!world().input().GetBackKeyDown()) return;
  MenuManager* menus = MenuManager::Instance();
  if (!menus) return;
  auto top = menus->NavigationStackPeek();
  if (top && menus->ScreenForState(*top) == this) OnBackBtnPress();
}

}  // namespace ovr
