#include "content/screens/splash_scene.h"

#include "content/screens/screens_scene.h"
#include "content/screens/widgets.h"

namespace ovr::screens {

void SplashPlaceholder::Start() { StartCoroutine(LoadNextScene(), "LoadNextScene"); }

Routine SplashPlaceholder::LoadNextScene() {
  co_await WaitForSecondsRealtime{kSplashSeconds};
  world().LoadScene(nextScene);
}

void BuildSplashScene(World& world, Element& stage) {
  Element* splash = world.CreateElement("Splash", &stage);
  splash->setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
  splash->setSize({kCanvasWidth, kCanvasHeight});
  splash->AddComponent<SplashPlaceholder>().nextScene = kScreensSceneIndex;
  MakePicture(world, *splash, "Background", "demo_background", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  MakeTitle(world, *splash, "Logo", {0, -80, 0}, 1080);
  MakeLabel(world, *splash, "Loading", "Warming up the ovens...", {0, 200, 0}, {900, 70}, 44);
}

}  // namespace ovr::screens
