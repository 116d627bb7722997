#pragma once
// The states under which screens are registered in the screen stack.
#include <cstdint>
#include <string>

namespace ovr {

enum class GameState : int32_t {
  MainMenuScene = 0,   // the simple main menu; nothing pushes it
  SelectionScene = 1,  // the simple level selection, pushed by MainMenuScene's play
  GamePlayScene = 2,   // level play, pushed by the level selection
  ExitPanel = 3,       // the quit confirmation, pushed by the default back behaviour
  DummyScene = 4,      // placeholder screen; nothing pushes it
  MainMenu = 5,        // the start screen, always at the bottom of the stack
  LevelSelection = 6,  // the level list
  GamePlay = 7,        // declared only
  Settings = 8,        // the settings screen, pushed by the start screen's gear button
};

// The enumerator's name ("MainMenu"), or "GameState(<n>)" for other values.
std::string GameStateName(GameState state);

}  // namespace ovr
