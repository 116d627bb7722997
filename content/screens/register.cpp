#include "content/screens/register.h"

#include "content/screens/screens_scene.h"
#include "content/screens/splash_scene.h"

namespace ovr {

void RegisterOvenRushScenes(World& world) {
  world.RegisterScene(screens::kSplashSceneIndex, SceneDef{"Splash", screens::BuildSplashScene});
  world.RegisterScene(screens::kScreensSceneIndex, SceneDef{"Screens", screens::BuildScreensScene});
}

}  // namespace ovr
