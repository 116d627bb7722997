#pragma once
// Base of every screen of the screen stack: the state it is registered under,
// whether it shows over the screen below it, and the default back behaviour.
#include "core/back_button.h"
#include "core/game_state.h"
#include "platform/component.h"

namespace ovr {

class BaseMenu : public Component, public IBackButtonPress {
 public:
  BaseMenu();

  GameState state = GameState::MainMenuScene;  // scene data
  bool isPopup = false;                        // scene data: leaves the screen below shown

  // Default: pops the stack, or, with only this screen left, pushes the exit
  // panel (the bottom screen is never popped).
  void OnBackBtnPress() override;
  // For a back or exit button on the screen: runs the screen's own back behaviour.
  void ExitBtnFun();

  // Called by the screen stack around showing and hiding the screen.
  virtual void MenuWillAppear() {}
  virtual void MenuDidAppear() {}
  virtual void MenuWillDisappear() {}
  virtual void MenuDidDisappear() {}
};

}  // namespace ovr
