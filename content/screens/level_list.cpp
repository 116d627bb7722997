#include "content/screens/level_list.h"

#include <string>

#include "content/screens/levels.h"
#include "content/screens/widgets.h"
#include "core/game_manager.h"
#include "core/level_properties.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"

namespace ovr::screens {

namespace {
constexpr int kColumns = 5;
constexpr float kCellWidth = 260;
constexpr float kCellHeight = 270;
constexpr float kGridTop = -110;  // centre of the first row
}  // namespace

LevelList::LevelList() { state = GameState::LevelSelection; }

void LevelList::Start() {
  if (SoundManager* sound = SoundManager::Instance()) sound->ZeroToFull();
}

void LevelList::OnLevelClick(Element& levelButton) {
  PlayButtonClick();
  if (GameManager* game = GameManager::Instance()) game->SelectedLevelSet(&levelButton);
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::GamePlayScene);
}

void LevelList::OnBackBtnPress() {
  PlayButtonClick();
  if (MenuManager* menus = MenuManager::Instance()) menus->PopMenuToState(GameState::MainMenu);
}

Element* BuildLevelList(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "LevelSelection");
  auto& screen = root->AddComponent<LevelList>();

  MakePicture(world, *root, "Background", "demo_background", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  MakePicture(world, *root, "Panel", "panel", {0, 40, 0}, {1500, 860});
  MakeLabel(world, *root, "Title", "Choose a level", {0, -300, 0}, {1000, 100}, 72);
  MakeButton(world, *root, "Back", "icon_back", "", {-840, -440, 0}, {128, 128}, [&screen] { screen.ExitBtnFun(); });

  Element* grid = world.CreateElement("Levels", root);
  for (std::size_t i = 0; i < kLevelCurve.size(); ++i) {
    const LevelNumbers& level = kLevelCurve[i];
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCellWidth;
    const float y = kGridTop + static_cast<float>(i / kColumns) * kCellHeight;
    const std::string number = std::to_string(level.levelNumber);
    Element* button = MakeButton(world, *grid, "Level" + number, "button_round_green", number, {x, y, 0}, {190, 190},
                                 nullptr);
    auto& props = button->AddComponent<LevelProperties>();
    props.levelNumber = level.levelNumber;
    props.totalCustomersInLevel = level.totalCustomersInLevel;
    button->GetComponent<Button>()->AddListener([&screen, button] { screen.OnLevelClick(*button); });
    MakeLabel(world, *grid, "Customers" + number, std::to_string(level.totalCustomersInLevel) + " customers",
              {x, y + 120, 0}, {240, 44}, 30);
  }
  return root;
}

}  // namespace ovr::screens
