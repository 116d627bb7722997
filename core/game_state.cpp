#include "core/game_state.h"

namespace ovr {

std::string GameStateName(GameState state) {
  switch (state) {
    case GameState::MainMenuScene:
      return "MainMenuScene";
    case GameState::SelectionScene:
      return "SelectionScene";
    case GameState::GamePlayScene:
      return "GamePlayScene";
    case GameState::ExitPanel:
      return "ExitPanel";
    case GameState::DummyScene:
      return "DummyScene";
    case GameState::MainMenu:
      return "MainMenu";
    case GameState::LevelSelection:
      return "LevelSelection";
    case GameState::GamePlay:
      return "GamePlay";
    case GameState::Settings:
      return "Settings";
  }
  // Values outside the enumeration only come from bad data; name them by number.
  return "GameState(" + std::to_string(static_cast<int32_t>(state)) + ")";
}

}  // namespace ovr
