#include "content/screens/register.h"

#include "content/ads/ads_facade.h"
#include "content/screens/screens_scene.h"
#include "content/screens/splash_scene.h"

namespace ovr {

void RegisterOvenRushScenes(World& world) {
  // The ads facade starts in the splash scene and survives the scene load.
  world.RegisterScene(screens::kSplashSceneIndex, SceneDef{"Splash", [](World& w, Element& stage) {
                                                             screens::BuildSplashScene(w, stage);
                                                             BuildAdsFacade(w, stage);
                                                           }});
  world.RegisterScene(screens::kScreensSceneIndex, SceneDef{"Screens", screens::BuildScreensScene});
}

}  // namespace ovr
