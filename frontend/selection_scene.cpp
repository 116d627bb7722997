/*
 * Keeps a shared effect visible while this screen is up: Start switches it on, and both ways out,
 * ahead and back, switch it off.
 */
#include "frontend/selection_scene.h"

#include "core/menu_manager.h"
#include "core/particle_manager.h"

namespace ovr {

namespace {
// The effect is reached through the particle manager rather than held by the screen, so a new way
// out has to hide it too.
void ShowLevelCompleted(bool shown) {
  if (ParticleManager* particles = ParticleManager::Instance())
    if (Element* effect = particles->LevelCompleted.get()) effect->SetActive(shown);
}
}  // namespace

SelectionScene::SelectionScene() {
  state = GameState::SelectionScene;
  RegisterOperation("GoAhead", [this] { GoAhead(); });
  RegisterOperation("Delay", [this] { Delay(); });
}

void SelectionScene::Start() { ShowLevelCompleted(true); }

void SelectionScene::GoAhead() {
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::GamePlayScene);
  ShowLevelCompleted(false);
}

void SelectionScene::OnBackBtnPress() {
  if (MenuManager* menus = MenuManager::Instance()) menus->PopMenu();
  ShowLevelCompleted(false);
}

}  // namespace ovr
