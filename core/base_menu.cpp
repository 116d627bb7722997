/*
 * Supplies the back action that screens inherit, reachable by operation name or direct call.
 */
#include "core/base_menu.h"

#include "core/menu_manager.h"

namespace ovr {

BaseMenu::BaseMenu() {
  RegisterOperation("OnBackBtnPress", [this] { OnBackBtnPress(); });
  RegisterOperation("ExitBtnFun", [this] { ExitBtnFun(); });
}

void BaseMenu::OnBackBtnPress() {
  MenuManager* menus = MenuManager::Instance();
  if (menus == nullptr) return;
  // An empty stack also goes to PopMenu, which only logs a warning.
  if (menus->navigationStack.size() != 1)
    menus->PopMenu();
  else
    menus->PushMenu(GameState::ExitPanel);
}

void BaseMenu::ExitBtnFun() { OnBackBtnPress(); }

}  // namespace ovr
