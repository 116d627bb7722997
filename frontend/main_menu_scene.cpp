/*
 * Shows a particle effect when the menu starts and opens the level selection on Play; the back
 * press and the two test handlers only write log lines.
 */
#include "frontend/main_menu_scene.h"

#include "core/menu_manager.h"
#include "core/particle_manager.h"
#include "platform/world.h"

namespace ovr {

MainMenuScene::MainMenuScene() {
  state = GameState::MainMenuScene;
  RegisterOperation("Play", [this] { Play(); });
}

void MainMenuScene::Start() {
  ParticleManager* particles = ParticleManager::Instance();
  // At the screen's centre, the origin of the scene's camera.
  if (particles)
    particles->ShowParticle(particles->Appreciation.get(), kAppreciationSeconds, element().worldPosition(), true);
}

void MainMenuScene::Play() {
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::SelectionScene);
}

void MainMenuScene::OnBackBtnPress() { world().log().Info("Custom Back Button Implementation"); }

// The element is not looked at, so it may be null.
void MainMenuScene::OnFinishedTest(const std::string& text, int number, Element* /*element*/) {
  world().log().Info(text + " and " + std::to_string(number));
}

// Null is accepted and logged as "(none)".
void MainMenuScene::OnFinishedTest(Element* element) {
  world().log().Info(element ? element->name() : std::string("(none)"));
}

}  // namespace ovr
