#pragma once
// The screen stack. Each screen is registered under a GameState; pushing a
// state shows its screen and hides the one below (unless the new screen is a
// popup), popping goes back. In mode Templates every show makes a fresh copy
// of the screen under the element tagged "Root" and every hide destroys it, so
// a screen does its setup on each visit.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base_menu.h"
#include "core/game_state.h"
#include "core/navigation_manager.h"
#include "core/singleton.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

enum class Mode : int32_t {
  Templates = 0,  // copies made on show under "Root", destroyed on hide
  Objects = 1,    // the registered screens are scene elements, shown and hidden
};

// One registered screen: a template (the prefab that builds a copy, with the
// state and popup flag of the BaseMenu it builds) or, in mode Objects, a
// screen already in the scene.
struct MenuEntry {
  GameState state = GameState::MainMenuScene;
  bool isPopup = false;
  Prefab prefab;            // mode Templates
  Handle<BaseMenu> object;  // mode Objects

  static MenuEntry Template(GameState state, bool isPopup, Prefab prefab);
  static MenuEntry Object(BaseMenu& screen);
};

class MenuManager : public Singleton<MenuManager> {
 public:
  static constexpr const char* kTypeName = "MenuManager";

  std::vector<MenuEntry> menus;                        // scene data
  Mode mode = Mode::Templates;                         // scene data
  std::map<GameState, std::size_t> menuTable;          // state -> index in `menus`
  NavigationStack navigationStack;                     // back = top
  std::map<GameState, Handle<BaseMenu>> createdMenus;  // mode Templates: the live copies
  // Optional scene data: a label kept up to date with the stack, bottom first
  // ("MainMenu > ExitPanel"), for automation and diagnostics.
  Handle<Text> stackReadout;

  void PushMenu(GameState state);
  // Goes back one screen. The bottom screen is never popped.
  void PopMenu();
  // Pops until `state` is on top and shows a fresh screen for it. Nothing
  // happens when the state is not in the stack.
  void PopMenuToState(GameState state);
  std::optional<GameState> NavigationStackPeek() const;
  // Empties the stack unless a stack is parked under the current scene's name.
  void PurgeNavigationStack();

  // The registered entry for a state, or nullptr.
  const MenuEntry* GetMenuForState(GameState state) const;
  // The screen shown for a state now: the live copy or the scene screen.
  BaseMenu* ScreenForState(GameState state) const;
  // False when the screen table was rejected (two screens under one state).
  bool tableValid() const { return tableValid_; }

 protected:
  void Awake() override;
  // Parks the stack under the scene's name with GameManager (when it is still
  // there); the type stays available, so a reloaded scene finds its new one.
  void OnDestroy() override;

 private:
  void PopulateMenuHashTable();
  void InitializeNavigationStack();
  void HideAllMenus();
  void ShowMenu(const MenuEntry& entry);
  void HideMenu(const MenuEntry& entry);
  void ShowMenuAtState(GameState state);
  void HideMenuAtState(GameState state);
  void SetStackPeek(GameState state);
  void UpdateReadout();
  std::string sceneName() const;

  bool tableValid_ = true;
};

}  // namespace ovr
