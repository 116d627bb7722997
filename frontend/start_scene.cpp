/*
 * Runs the start screen's buttons and back key. Start matches the sound buttons to the sound
 * manager and prepares the saved flag the level list reads; Update turns the back key into the
 * exit dialog. The handlers pass their work on to the ad requests, the menu stack, the sound
 * manager or the world, and skip a manager, element or tween that is not there.
 */
#include "frontend/start_scene.h"

#include "core/menu_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "frontend/ad_requests.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {

namespace {
// Null without a dialog or without a Tween on it; callers then switch the elements with no
// movement.
Tween* DialogTween(const Handle<Element>& dialog) {
  Element* e = dialog.get();
  return e ? e->GetComponent<Tween>() : nullptr;
}
}  // namespace

StartScene::StartScene() {
  state = GameState::MainMenu;
  WantUpdate();
  RegisterOperation("OnExitPanel", [this] { OnExitPanel(); });
  RegisterOperation("OnYes", [this] { OnYes(); });
  RegisterOperation("OnNo", [this] { OnNo(); });
  RegisterOperation("OnPlayClick", [this] { OnPlayClick(); });
  RegisterOperation("OnMoreGamesClick", [this] { OnMoreGamesClick(); });
  RegisterOperation("OnExit", [this] { OnExit(); });
  RegisterOperation("SoundOn", [this] { SoundOn(); });
  RegisterOperation("SoundOff", [this] { SoundOff(); });
}

void StartScene::Start() {
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->ZeroToFull();
  // Only the sound-off case moves the buttons; with sound on, or no manager, they stay as the
  // scene set them.
  if (sound && !sound->SoundOn) {
    if (Element* off = SoundOffbtn.get()) off->SetActive(true);
    if (Element* on = SoundOnbtn.get()) on->SetActive(false);
  }
  frontend::ShowBottomBanner(world());
  Store& store = world().store();
  // Written only when the key is missing: a 1 stored by the level list must survive, or its unlock
  // animation would play again on the next visit.
  if (!keys::isUnlockShown.Exists(store)) keys::isUnlockShown.Set(store, 0);
  if (sound) sound->PlayBackGround(kMenuTrack);
}

void StartScene::Update() {
  if (world().input().GetBackKeyDown()) OnBackBtnPress();
}

void StartScene::OnBackBtnPress() {
  OnExitPanel();
  frontend::ShowInterstitial(world());
  world().log().Info("Custom Back Button Implementation");
}

void StartScene::OnExitPanel() {
  if (Element* bg = BG.get()) bg->SetActive(true);
  if (Element* dialog = exitDialog.get()) dialog->SetActive(true);
  // Runs on every call, so a back press with the dialog already open starts the tween over.
  if (Tween* tween = DialogTween(exitDialog)) {
    tween->Restart();
    tween->PlayForward();
  }
}

void StartScene::OnYes() {
  PlayButtonClick();
  world().RequestQuit();
}

void StartScene::OnNo() {
  PlayButtonClick();
  if (Element* bg = BG.get()) bg->SetActive(false);
  if (Element* dialog = exitDialog.get()) dialog->SetActive(false);
  // Back at its start, ready for the next opening.
  if (Tween* tween = DialogTween(exitDialog)) tween->Rewind();
}

void StartScene::OnSettingsClick() {
  PlayButtonClick();
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::Settings);
}

void StartScene::OnPlayClick() {
  frontend::ShowInterstitial(world());
  PlayButtonClick();
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::LevelSelection);
}

void StartScene::OnMoreGamesClick() {
  if (!world().urls().Open(moreGamesUrl))
    LogWarning(world().log(), "Start", "the more-games address '" + moreGamesUrl + "' could not be opened");
  PlayButtonClick();
}

void StartScene::OnExit() { world().RequestQuit(); }

void StartScene::SoundOn() {
  if (SoundManager* sound = SoundManager::Instance()) sound->UnMute();
}

void StartScene::SoundOff() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Mute();
}

}  // namespace ovr
