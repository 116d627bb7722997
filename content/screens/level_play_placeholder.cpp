/*
 * Shows which level was chosen and leads back to the level list. The builder creates two empty
 * labels and stores handles to them; Start later fills them from the GameManager's selection and
 * switches the music, and OnHome undoes the music change before it pushes the list.
 */
#include "content/screens/level_play_placeholder.h"

#include <string>

#include "content/screens/widgets.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"

namespace ovr::screens {

namespace {
// These follow the order of SoundManager's BGz list, where the menu music comes first and the
// level music second.
constexpr int kMenuTrack = 0;
constexpr int kLevelTrack = 1;
}  // namespace

LevelPlayPlaceholder::LevelPlayPlaceholder() { state = GameState::GamePlayScene; }

void LevelPlayPlaceholder::Start() {
  // These texts stay when there is no GameManager or no level has been selected, so the labels are
  // never left blank.
  std::string level = "Level ?";
  std::string customers = "No level was chosen";
  if (GameManager* game = GameManager::Instance(); game && game->selectedLevelNumbers) {
    level = "Level " + std::to_string(game->selectedLevelNumbers->levelNumber);
    customers = std::to_string(game->selectedLevelNumbers->totalCustomersInLevel) + " customers are on their way";
  }
  if (Text* t = levelLabel.get()) t->setText(level);
  if (Text* t = customersLabel.get()) t->setText(customers);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayBackGround(kLevelTrack);
    sound->ZeroToFull();
  }
}

void LevelPlayPlaceholder::OnHome() {
  PlayButtonClick();
  // The music is switched here because leaving by the button and by the back key both come through
  // this method.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBackGround(kMenuTrack);
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::LevelSelection);
}

Element* BuildLevelPlayPlaceholder(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "GamePlayScene");
  auto& screen = root->AddComponent<LevelPlayPlaceholder>();

  // The wall ends and the floor begins at y = -40; the counter spans -80 to 40 and so lies across
  // the seam.
  MakePicture(world, *root, "Wall", "cafe_wall", {0, -290, 0}, {kCanvasWidth, 500});
  MakePicture(world, *root, "Floor", "kitchen_floor", {0, 250, 0}, {kCanvasWidth, 580});
  MakePicture(world, *root, "Counter", "counter", {0, -20, 0}, {kCanvasWidth, 120});
  MakePicture(world, *root, "Panel", "panel", {0, 60, 0}, {900, 600});
  Element* level = MakeLabel(world, *root, "LevelNumber", "", {0, -120, 0}, {800, 110}, 84);
  Element* customers = MakeLabel(world, *root, "Customers", "", {0, 0, 0}, {800, 70}, 40);
  MakeLabel(world, *root, "Note", "The kitchen is still being fitted out.", {0, 80, 0}, {800, 60}, 34);
  MakeButton(world, *root, "Home", "button_orange", "Home", {0, 240, 0}, {400, 150}, [&screen] { screen.OnHome(); });
  screen.levelLabel.reset(level->GetComponent<Text>());
  screen.customersLabel.reset(customers->GetComponent<Text>());
  return root;
}

}  // namespace ovr::screens
