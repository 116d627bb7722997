/*
 * Builds the scene that holds the game's screens: the managers, the canvas the screens go under,
 * the effects and the notices. The screens themselves are not built here; the menu stack gets a
 * table that pairs a state with a builder function, and places its first screen under the element
 * tagged "Root". The managers are created first and get their references as the elements they need
 * are made.
 */
#include "content/screens/screens_scene.h"

#include "content/level/gameplay_screen.h"
#include "content/screens/effects.h"
#include "content/screens/exit_panel_screen.h"
#include "content/screens/level_list.h"
#include "content/screens/save_notice_view.h"
#include "content/screens/settings_screen.h"
#include "content/screens/simple_menus.h"
#include "content/screens/start_screen.h"
#include "content/screens/web_notice_view.h"
#include "content/screens/widgets.h"
#include "core/dummy_scene.h"
#include "core/game_manager.h"
#include "core/particle_manager.h"
#include "core/sound_manager.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace ovr::screens {

namespace {

Element* BuildDummyScreen(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "DummyScene");
  root->AddComponent<DummyScene>();
  return root;
}

// The two looping sources have elements of their own and are handed over through fields, while the
// effects source shares the manager's element. Looping and volume can so be set for the music
// alone.
void AddSound(World& world, Element& stage) {
  Element* e = world.CreateElement("SoundManager", &stage);
  e->AddComponent<AudioSource>();  // the effects source
  auto& sound = e->AddComponent<SoundManager>();

  Element* looper = world.CreateElement("Looper", e);
  auto& music = looper->AddComponent<AudioSource>();
  music.setLoop(true);
  music.setVolume(0);  // the start screen fades the music in
  Element* oneShot = world.CreateElement("OneShotLooper", e);
  oneShot->AddComponent<AudioSource>().setLoop(true);
  sound.Looper.reset(&music);
  sound.OneShotLooper.reset(oneShot->GetComponent<AudioSource>());

  // The synthesised clips, by the names the game plays them under.
  sound.BGz = {"menuMusic", "levelMusic"};
  sound.Buttons = {"click"};
  sound.Achievement = "star";
  sound.LevelCompleted = "levelPass";
  sound.sparkle = "sparkle";
  // Levelfail and LevelFail, set further down, are two fields that differ only in case. Both name
  // the same clip, and changing one leaves the other as it is.
  sound.Levelfail = "levelFail";
  sound.Pizzaburn = "burn";
  sound.OvenSound = "ovenLoop";
  sound.CoinCollect = "orderComplete";
  sound.levelUnlock = "star";
  sound.Tap = "Tap";
  sound.RecipeComplete = "orderComplete";
  sound.itemTrash = "itemTrash";
  sound.Refused = "refused";
  sound.LevelFail = "levelFail";
}

}  // namespace

// The flag is true only for ExitPanel, the popup. MainMenu and MainMenuScene are separate states
// with separate builders, so take care which one is meant.
std::vector<MenuEntry> ScreenTable() {
  return {
      MenuEntry::Template(GameState::MainMenu, false, BuildStartScreen),
      MenuEntry::Template(GameState::LevelSelection, false, BuildLevelList),
      MenuEntry::Template(GameState::GamePlayScene, false, BuildGameplayScreen),
      MenuEntry::Template(GameState::ExitPanel, true, BuildExitPanel),
      MenuEntry::Template(GameState::DummyScene, false, BuildDummyScreen),
      MenuEntry::Template(GameState::MainMenuScene, false, BuildMainMenuScene),
      MenuEntry::Template(GameState::SelectionScene, false, BuildSelectionScene),
      MenuEntry::Template(GameState::Settings, false, BuildSettingsScreen),
  };
}

void BuildScreensScene(World& world, Element& stage) {
  auto& game = world.CreateElement("GameManager", &stage)->AddComponent<GameManager>();
  // This state needs an entry in ScreenTable.
  game.initialState = GameState::MainMenu;
  game.tipValue = kTipValue;

  AddSound(world, stage);

  auto& particles = world.CreateElement("ParticleManager", &stage)->AddComponent<ParticleManager>();

  // Built before the screen stack wakes: the stack places its first screen
  // under "Root" from its Awake.
  Element* menuHolder = world.CreateElement("MenuManager", &stage);
  Element* readout = MakeLabel(world, *menuHolder, "NavigationStack", "", {0, 0, 0}, {0, 0}, 1);
  readout->SetActive(false);  // never drawn; read by automation
  auto& menus = menuHolder->AddComponent<MenuManager>();
  menus.mode = Mode::Templates;
  menus.menus = ScreenTable();
  menus.stackReadout.reset(readout->GetComponent<Text>());

  Element* root = world.CreateElement("Root", &stage);
  root->setTag("Root");
  // Half the canvas size puts Root at the middle, which is why the screens give their positions
  // from the centre, with negative values to the left and above.
  root->setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
  root->setSize({kCanvasWidth, kCanvasHeight});
  root->AddComponent<Canvas>();

  // Effects draw over every screen.
  Element* effects = world.CreateElement("Effects", &stage);
  effects->setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
  effects->AddComponent<Canvas>().setSortingOrder(kEffectsSortingOrder);
  // Made through BuildFromPrefab instead of a direct call of the builder, since the manager shows
  // copies and needs the prefab for them.
  particles.Appreciation.reset(world.BuildFromPrefab(BuildAppreciationEffect, effects));
  particles.LevelCompleted.reset(world.BuildFromPrefab(BuildLevelCompletedEffect, effects));

  // Over everything: the notices that progress cannot be saved and that a
  // web page could not be opened.
  BuildSaveNotice(world, stage);
  // Both notices hang under the stage and not under Root, apart from the screens that the stack
  // places there.
  BuildWebNotice(world, stage);
}

}  // namespace ovr::screens
