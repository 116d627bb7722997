#pragma once
// The settings as a screen of the stack (state Settings), opened from the
// start screen's gear button. It covers the start screen, whose back-key poll
// then does not run; this screen polls the key itself and hands it to its
// panel: a page or the reset confirmation closes first, then the screen pops.
#include "core/base_menu.h"
#include "core/settings_panel.h"
#include "platform/object.h"

namespace ovr {

class SettingsScreen : public BaseMenu {
 public:
  SettingsScreen();

  Handle<SettingsPanel> panel;  // scene data

  void OnBackBtnPress() override;
  // The panel's close: back to the screen below.
  void Close();

 protected:
  void Update() override;
};

}  // namespace ovr
