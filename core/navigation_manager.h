#pragma once
// Keeps screen stacks by scene name, so that a screen stack outlives the
// unloading of its scene and is taken up again when that scene returns.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"

namespace ovr {

class World;

// A stack of screen states; the back is the top, the screen the player sees.
using NavigationStack = std::vector<GameState>;

class NavigationManager {
 public:
  // Stacks parked by a MenuManager whose scene was unloaded, by scene name.
  std::map<std::string, NavigationStack, std::less<>> navigationStacks;

  // Loads the scene registered under that name; the state is not used (the
  // loaded scene's MenuManager resumes from its parked stack). An unknown
  // name is logged and loads nothing.
  void SwitchSceneAndState(World& world, std::string_view sceneName, GameState state);
};

}  // namespace ovr
