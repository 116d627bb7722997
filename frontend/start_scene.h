#pragma once
// The start screen (state MainMenu, the bottom of the screen stack). Each new
// copy fades the menu music in, shows the button for the current sound state,
// asks for the bottom banner (the facade honours the first request of the
// run) and makes sure "isUnlockShown" exists. Play asks for an interstitial
// and opens the level list; the exit dialog asks before quitting. The screen
// polls the device back key every frame: each press opens the exit dialog
// and asks for an interstitial, also when the dialog is already open.
#include <string>

#include "core/base_menu.h"
#include "platform/object.h"

namespace ovr {

class StartScene : public BaseMenu {
 public:
  static constexpr int kMenuTrack = 0;

  StartScene();

  Handle<Element> BG;           // the dimming background behind the exit dialog
  Handle<Element> exitDialog;   // the exit dialog; carries a position tween
  Handle<Element> SoundOnbtn;   // shown while sound is on (tapping it mutes)
  Handle<Element> SoundOffbtn;  // shown while sound is off (tapping it unmutes)
  std::string moreGamesUrl;     // setting: the maker's page of games

  void OnBackBtnPress() override;
  void OnExitPanel();
  void OnYes();
  void OnNo();
  void OnPlayClick();
  void OnMoreGamesClick();
  // The gear button: the settings screen over this one.
  void OnSettingsClick();
  void OnExit();
  void SoundOn();
  void SoundOff();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace ovr
