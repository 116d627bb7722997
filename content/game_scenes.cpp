#include "content/game_scenes.h"

#include "content/demo/demo_scene.h"
#include "content/screens/register.h"
#include "platform/world.h"

namespace ovr {

void RegisterGameScenes(World& world) {
  RegisterOvenRushScenes(world);  // 0 splash, 1 the screens
  // The engine's demo scene, reachable with the driver's `scene 9`.
  world.RegisterScene(kDemoSceneIndex, SceneDef{"Demo", BuildDemoScene});
  world.LoadScene(0);
}

}  // namespace ovr
