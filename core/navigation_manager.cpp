/*
 * Turns a scene name into its index and loads that scene, or logs an error and stops when the
 * lookup gives a negative index.
 */
#include "core/navigation_manager.h"

#include <string>

#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {

void NavigationManager::SwitchSceneAndState(World& world, std::string_view sceneName, GameState /*state*/) {
  int index = world.SceneIndexOf(sceneName);
  if (index < 0) {
    LogError(world.log(), "NavigationManager", "No scene named '" + std::string(sceneName) + "' to switch to");
    return;
  }
  world.LoadScene(index);
}

}  // namespace ovr
