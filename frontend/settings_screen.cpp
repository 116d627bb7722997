/*
 * Routes the back key: the panel's Back gets the press when there is a panel, otherwise Close pops
 * the menu stack, or does nothing without a MenuManager.
 */
#include "frontend/settings_screen.h"

#include "core/menu_manager.h"
#include "platform/world.h"

namespace ovr {

SettingsScreen::SettingsScreen() {
  state = GameState::Settings;
  WantUpdate();
}

void SettingsScreen::Update() {
  if (world().input().GetBackKeyDown()) OnBackBtnPress();
}

void SettingsScreen::OnBackBtnPress() {
  if (SettingsPanel* p = panel.get())
    p->Back();
  else
    Close();
}

void SettingsScreen::Close() {
  if (MenuManager* menus = MenuManager::Instance()) menus->PopMenu();
}

}  // namespace ovr
