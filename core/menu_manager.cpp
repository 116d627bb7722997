/*
 * Keeps the visible screens in step with a stack of states. Awake builds a table from state to
 * entry, then takes back the stack parked for this scene or pushes the start state. Pushes and
 * pops change the stack, copy its top into GameManager and show or hide the entries concerned. The
 * two modes differ mainly in ShowMenu and HideMenu: Objects toggles scene elements, while
 * Templates builds and destroys copies tracked in createdMenus. OnDestroy parks the stack for a
 * later manager of the same scene.
 */
#include "core/menu_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/log_line.h"

namespace ovr {

MenuEntry MenuEntry::Template(GameState state, bool isPopup, Prefab prefab) {
  MenuEntry e;
  e.state = state;
  e.isPopup = isPopup;
  e.prefab = std::move(prefab);
  return e;
}

// The screen itself stays the authority: PopulateMenuHashTable reads its state and popup flag
// again at start, so later changes to them before Awake still count.
MenuEntry MenuEntry::Object(BaseMenu& screen) {
  MenuEntry e;
  e.state = screen.state;
  e.isPopup = screen.isPopup;
  e.object.reset(&screen);
  return e;
}

// ---------------------------------------------------------------- start

void MenuManager::Awake() {
  // The table comes first because showing and hiding look their entries up in it. A resumed stack
  // is shown without a push, which would add its top a second time; an empty parked stack falls
  // through to the start state.
  PopulateMenuHashTable();
  if (!tableValid_) return;  // a broken screen table: the stack does not start
  InitializeNavigationStack();
  HideAllMenus();
  if (!navigationStack.empty()) {
    SetStackPeek(navigationStack.back());
    ShowMenuAtState(navigationStack.back());
    return;
  }
  GameManager* game = GameManager::Instance();
  PushMenu(game ? game->initialState : GameState::MainMenuScene);
}

void MenuManager::PopulateMenuHashTable() {
  menuTable.clear();
  createdMenus.clear();
  tableValid_ = true;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    MenuEntry& entry = menus[i];
    if (BaseMenu* screen = entry.object.get()) {
      entry.state = screen->state;
      entry.isPopup = screen->isPopup;
    }
    // The table holds indexes into `menus`, so that list must keep its order afterwards. emplace
    // leaves an existing entry alone, and the loop runs on so that further clashes are logged too.
    if (!menuTable.emplace(entry.state, i).second) {
      LogError(world().log(), "MenuManager",
               "Two screens are registered under the state " + GameStateName(entry.state) +
                   "; the screen stack does not start");
      tableValid_ = false;
      continue;  // the first registration stays in the table
    }
    if (BaseMenu* screen = entry.object.get()) screen->element().SetActive(false);
  }
}

void MenuManager::InitializeNavigationStack() {
  navigationStack.clear();
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  auto& parked = game->navigationManager.navigationStacks;
  auto it = parked.find(sceneName());
  if (it == parked.end()) return;
  // The parked stack is moved out and its entry erased, so it is resumed once and no longer keeps
  // PurgeNavigationStack from clearing.
  navigationStack = std::move(it->second);
  parked.erase(it);
}

void MenuManager::HideAllMenus() {
  for (auto& [state, index] : menuTable) HideMenu(menus[index]);
}

// ---------------------------------------------------------------- stack operations

void MenuManager::PushMenu(GameState state) {
  const MenuEntry* entry = GetMenuForState(state);
  if (entry == nullptr) {
    LogError(world().log(), "MenuManager",
             "No screen is registered under the state " + GameStateName(state) + "; push ignored");
    return;
  }
  // A popup leaves the screen below visible: pushing ExitPanel on [MainMenu] gives [MainMenu,
  // ExitPanel] with both shown. Stack and Stack_Peek are updated before ShowMenu, so the new
  // screen's hooks already see it on top.
  if (!entry->isPopup && !navigationStack.empty()) HideMenuAtState(navigationStack.back());
  navigationStack.push_back(state);
  SetStackPeek(state);
  ShowMenu(*entry);
}

void MenuManager::PopMenu() {
  if (navigationStack.size() <= 1) {
    LogWarning(
        world().log(), "MenuManager",
        "PopMenu with " + std::to_string(navigationStack.size()) + " screen(s) on the stack; the bottom screen stays");
    return;
  }
  HideMenuAtState(navigationStack.back());
  navigationStack.pop_back();
  SetStackPeek(navigationStack.back());
  ShowMenuAtState(navigationStack.back());
}

void MenuManager::PopMenuToState(GameState state) {
  if (std::find(navigationStack.begin(), navigationStack.end(), state) == navigationStack.end()) {
    LogError(world().log(), "MenuManager",
             "PopMenuToState: " + GameStateName(state) + " is not on the stack; nothing popped");
    return;
  }
  // The check above guarantees the loop meets `state` before the stack runs empty. The target is
  // hidden as well, so in mode Templates it is built anew. From [MainMenu, LevelSelection,
  // GamePlayScene] to MainMenu, all three are hidden in turn, top first, and MainMenu is shown
  // again.
  HideMenuAtState(navigationStack.back());
  while (navigationStack.back() != state) {
    navigationStack.pop_back();
    HideMenuAtState(navigationStack.back());
  }
  SetStackPeek(state);
  ShowMenuAtState(state);
}

std::optional<GameState> MenuManager::NavigationStackPeek() const {
  if (navigationStack.empty()) return std::nullopt;
  return navigationStack.back();
}

void MenuManager::PurgeNavigationStack() {
  GameManager* game = GameManager::Instance();
  if (game && game->navigationManager.navigationStacks.count(sceneName())) return;
  // Only the list and its readout are emptied; screens on display and Stack_Peek stay as they are.
  navigationStack.clear();
  UpdateReadout();
}

// ---------------------------------------------------------------- showing and hiding

const MenuEntry* MenuManager::GetMenuForState(GameState state) const {
  auto it = menuTable.find(state);
  return it == menuTable.end() ? nullptr : &menus[it->second];
}

BaseMenu* MenuManager::ScreenForState(GameState state) const {
  // Objects returns the registered screen even while it is hidden; Templates finds only a live
  // copy, so a screen covered by a full screen gives nullptr.
  if (mode == Mode::Objects) {
    const MenuEntry* entry = GetMenuForState(state);
    return entry ? entry->object.get() : nullptr;
  }
  auto it = createdMenus.find(state);
  return it == createdMenus.end() ? nullptr : it->second.get();
}

void MenuManager::ShowMenuAtState(GameState state) {
  if (const MenuEntry* entry = GetMenuForState(state)) ShowMenu(*entry);
}

void MenuManager::HideMenuAtState(GameState state) {
  if (const MenuEntry* entry = GetMenuForState(state)) HideMenu(*entry);
}

void MenuManager::ShowMenu(const MenuEntry& entry) {
  if (mode == Mode::Objects) {
    BaseMenu* screen = entry.object.get();
    if (screen == nullptr) return;
    screen->MenuWillAppear();
    screen->element().SetActive(true);
    screen->MenuDidAppear();
    return;
  }
  if (mode != Mode::Templates) return;

  // A copy is still alive when a popup above it was popped, since the popup never hid it. It is
  // reused with its state intact, but its appear hooks run again.
  auto live = createdMenus.find(entry.state);
  if (live != createdMenus.end() && live->second) {
    BaseMenu* screen = live->second.get();
    screen->MenuWillAppear();
    screen->element().SetActive(true);
    screen->MenuDidAppear();
    return;
  }
  if (!entry.prefab) {
    LogError(world().log(), "MenuManager", "The screen of " + GameStateName(entry.state) + " has no template");
    return;
  }
  Element* root = world().FindByTag("Root");
  if (root == nullptr)
    LogWarning(world().log(), "MenuManager", "No element tagged \"Root\"; the screen copy goes to the scene's top");
  Element* copy = world().BuildFromPrefab(entry.prefab, root);
  if (copy == nullptr) {
    LogError(world().log(), "MenuManager", "The template of " + GameStateName(entry.state) + " built nothing");
    return;
  }
  copy->setLocalScale(Vec3::one());
  BaseMenu* screen = copy->GetComponent<BaseMenu>();
  if (screen == nullptr) {
    LogError(world().log(), "MenuManager", "The template of " + GameStateName(entry.state) + " built no screen");
    world().Destroy(copy);
    return;
  }
  if (screen->state != entry.state)
    LogWarning(world().log(), "MenuManager",
               "The screen built for " + GameStateName(entry.state) + " says it is " + GameStateName(screen->state));
  // Filed under the registered state, not the one the screen reports, because HideMenu looks it up
  // by the entry. This precedes the hooks so that ScreenForState already finds the copy from
  // inside them.
  createdMenus[entry.state] = screen;
  screen->MenuWillAppear();
  copy->SetActive(true);
  screen->MenuDidAppear();
}

void MenuManager::HideMenu(const MenuEntry& entry) {
  if (mode == Mode::Objects) {
    BaseMenu* screen = entry.object.get();
    if (screen == nullptr) return;
    screen->MenuWillDisappear();
    screen->element().SetActive(false);
    screen->MenuDidDisappear();
    return;
  }
  if (mode != Mode::Templates) return;

  auto live = createdMenus.find(entry.state);
  if (live == createdMenus.end()) return;
  BaseMenu* screen = live->second.get();
  // The copy is forgotten before its hooks run and before it is freed, so a later show of this
  // state builds a new one instead of reusing a screen about to go.
  createdMenus.erase(live);
  if (screen == nullptr) return;
  screen->MenuWillDisappear();
  Element& copy = screen->element();
  copy.SetActive(false);  // routines stop here
  screen->MenuDidDisappear();
  // The copy is freed at the end of the frame; its pending delayed calls go
  // now, so none of them runs on a screen that has left.
  for (Component* c : copy.ComponentsInSubtree<Component>(true)) c->CancelCalls();
  world().Destroy(&copy);
}

// ---------------------------------------------------------------- bookkeeping

void MenuManager::SetStackPeek(GameState state) {
  if (GameManager* game = GameManager::Instance()) game->Stack_Peek = state;
  UpdateReadout();
}

void MenuManager::UpdateReadout() {
  Text* label = stackReadout.get();
  if (label == nullptr) return;
  std::string text;
  for (GameState s : navigationStack) {
    if (!text.empty()) text += " > ";
    text += GameStateName(s);
  }
  label->setText(text);
}

std::string MenuManager::sceneName() const { return world().activeScene().name(); }

void MenuManager::OnDestroy() {
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  // A copy of the stack replaces whatever was parked under this name; InitializeNavigationStack
  // picks it up by the same scene name.
  game->navigationManager.navigationStacks[sceneName()] = navigationStack;
}

}  // namespace ovr
