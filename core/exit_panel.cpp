/*
 * Offers both answers as named operations; each plays the click sound, then requests quitting or
 * takes the inherited back path.
 */
#include "core/exit_panel.h"

#include "core/sound_manager.h"
#include "platform/world.h"

namespace ovr {

ExitPanel::ExitPanel() {
  state = GameState::ExitPanel;
  isPopup = true;
  RegisterOperation("OnYes", [this] { OnYes(); });
  RegisterOperation("OnNo", [this] { OnNo(); });
}

void ExitPanel::OnYes() {
  PlayButtonClick();
  world().RequestQuit();
}

void ExitPanel::OnNo() {
  PlayButtonClick();
  ExitBtnFun();
}

}  // namespace ovr
