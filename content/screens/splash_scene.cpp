/*
 * Assembles the splash scene's elements under the stage and gives SplashManage handles to the
 * parts it drives. The terms panel needs that component, so it is built after it.
 */
#include "content/screens/splash_scene.h"

#include "content/screens/terms_panel.h"
#include "content/screens/web_notice_view.h"
#include "content/screens/widgets.h"
#include "frontend/splash_manage.h"
#include "platform/ui.h"

namespace ovr::screens {

void BuildSplashScene(World& world, Element& stage) {
  Element* splash = world.CreateElement("Splash", &stage);
  // Half the canvas each way puts this element's origin at the canvas centre, so the offsets below
  // count from there.
  splash->setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
  splash->setSize({kCanvasWidth, kCanvasHeight});
  auto& manage = splash->AddComponent<SplashManage>();
  manage.MainMenuName = "Screens";

  Element* background = MakeScreenRoot(world, *splash, "Background");
  MakePicture(world, *background, "Backdrop", "demo_background", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  MakeTitle(world, *background, "Logo", {0, -120, 0}, 1080);
  MakeLabel(world, *background, "Loading", Msg("Warming up the ovens..."), {0, 230, 0}, {900, 70}, 44);
  Element* frame = MakePicture(world, *background, "ProgressFrame", "loading_bar_frame", {0, 330, 0}, {800, 64});
  manage.Background.reset(background);
  // Same size and centre as its frame, so a full bar covers the frame exactly.
  manage.ProgressBar.reset(MakeFill(world, *frame, "ProgressBar", "loading_bar_fill", {0, 0, 0}, {800, 64}));

  BuildTermsPanel(world, *splash, manage);
  BuildWebNotice(world, stage);
}

}  // namespace ovr::screens
