/*
 * Builds two menu screens as element trees and hands each root back to the caller. Each root
 * carries its own screen component, and the buttons' presses reach that component through
 * WeakCall, so the component has to be added before the buttons are made. Neither builder touches
 * settings or large-text layouts.
 */
#include "content/screens/simple_menus.h"

#include "content/screens/widgets.h"
#include "frontend/main_menu_scene.h"
#include "frontend/selection_scene.h"
#include "platform/ui.h"
#include "platform/weak_call.h"

namespace ovr::screens {

Element* BuildMainMenuScene(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "MainMenuScene");
  auto& screen = root->AddComponent<MainMenuScene>();
  MakePicture(world, *root, "Background", "demo_background", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  MakeTitle(world, *root, "Title", {0, -200, 0}, 900);
  MakeButton(world, *root, "Play", "button_green", Msg("Play"), {0, 200, 0}, {480, 180},
             WeakCall(&screen, &MainMenuScene::Play));
  return root;
}

Element* BuildSelectionScene(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "SelectionScene");
  auto& screen = root->AddComponent<SelectionScene>();
  MakePicture(world, *root, "Background", "demo_background", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  MakeLabel(world, *root, "Heading", Msg("Ready to cook?"), {0, -200, 0}, {1000, 100}, 72);
  MakeButton(world, *root, "GoAhead", "button_green", Msg("Go"), {0, 150, 0}, {420, 160},
             WeakCall(&screen, &SelectionScene::GoAhead));
  // Sits up and left of the centre, since y grows downwards. ExitBtnFun is named through BaseMenu,
  // so the screen is passed as a BaseMenu too.
  Element* back = MakeButton(world, *root, "Back", "button_round_blue", "", {-840, -440, 0}, {128, 128},
                             WeakCall(static_cast<BaseMenu*>(&screen), &BaseMenu::ExitBtnFun));
  MakePicture(world, *back, "Icon", "icon_back", {}, {96, 96});
  return root;
}

}  // namespace ovr::screens
