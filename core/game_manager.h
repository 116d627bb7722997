#pragma once
// The game state that lasts the whole run: the start state of the screen
// stack, the level being played and its tuning, the window flags, the grill
// counter, the chosen level button. On its first frame it writes the saved
// store's first-run defaults.
#include <cstdint>
#include <optional>

#include "core/game_state.h"
#include "core/level_properties.h"
#include "core/navigation_manager.h"
#include "core/notification.h"
#include "core/singleton.h"
#include "platform/element.h"
#include "platform/object.h"

namespace ovr {

class GameManager : public Singleton<GameManager> {
 public:
  static constexpr const char* kTypeName = "GameManager";

  GameManager();

  GameState initialState = GameState::MainMenuScene;  // scene data: the game uses MainMenu
  GameState Stack_Peek = GameState::MainMenuScene;    // copy of the screen stack's top
  NavigationManager navigationManager;
  Notification GameStateChanged;
  int32_t GamePlayCount = 0;
  bool Call_Rate_Us = false;
  int32_t currentPattyOnBurner = 0;  // patties on the grill now
  int32_t currentPattyOnTray = 0;
  int32_t currentBunAndBredOnTray = 0;
  int32_t currentFriesOnBoard = 0;
  int32_t currentLevel = 1;    // 1 to 10; level 1 is the tutorial
  int32_t recipeType = 1;      // 1 one-item orders, 2 two-item orders, 3 three-item orders
  float tipValue = 0;          // scene data: coins per unit of tip
  int32_t levelObjective = 0;  // the level's coin target
  int32_t expectedLevelEarnings = 0;
  bool leftWindowEngaged = false;
  bool rightWindowEngaged = false;
  bool middleWindowEngaged = false;
  int32_t rateUsCount = 0;  // passed levels this run while the rate prompt is still offered
  // The level button last chosen. It lives on the level list's screen copy,
  // which the screen stack destroys when level play is pushed, so this reads
  // none from then on; its numbers stay in `selectedLevelNumbers`.
  Handle<Element> selectedLevel;
  std::optional<LevelNumbers> selectedLevelNumbers;

  // Reads the screen stack's top into Stack_Peek (no change when there is no
  // stack or it is empty).
  void OnGameStateChanged();
  // Remembers the chosen level button and the numbers its LevelProperties carries.
  void SelectedLevelSet(Element* level);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Notification::HandlerId stateHandler_ = 0;
};

}  // namespace ovr
