/*
 * Keeps run-wide state for other code to read, including a copy of the stack's top and the chosen
 * level's numbers. It listens to its own GameStateChanged only while enabled.
 */
#include "core/game_manager.h"

#include "core/menu_manager.h"
#include "core/saved_progress.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {

GameManager::GameManager() {
  RegisterOperation("OnGameStateChanged", [this] { OnGameStateChanged(); });
}

void GameManager::OnEnable() {
  stateHandler_ = GameStateChanged.Add([this] { OnGameStateChanged(); });
}

void GameManager::OnDisable() {
  GameStateChanged.Remove(stateHandler_);
  stateHandler_ = 0;
}

void GameManager::Start() { WriteFirstRunDefaults(world().store()); }

void GameManager::OnGameStateChanged() {
  MenuManager* menus = MenuManager::Instance();
  if (menus == nullptr || menus->navigationStack.empty()) return;
  Stack_Peek = menus->navigationStack.back();
}

void GameManager::SelectedLevelSet(Element* level) {
  selectedLevel.reset(level);
  // Cleared before the checks, so a null level, or one without LevelProperties, does not leave the
  // previous level's numbers in place.
  selectedLevelNumbers.reset();
  if (level == nullptr) return;
  if (auto* props = level->GetComponent<LevelProperties>())
    selectedLevelNumbers = props->numbers();
  else
    LogWarning(world().log(), "GameManager", "Level element '" + level->name() + "' carries no LevelProperties");
}

}  // namespace ovr
