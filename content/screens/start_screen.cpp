#include "content/screens/start_screen.h"

#include "content/screens/widgets.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace ovr::screens {

namespace {
constexpr int kMenuTrack = 0;
constexpr float kTitlePopFrom = 0.85f;  // the title pops in on every new start screen
constexpr float kTitlePopSeconds = 0.4f;
}  // namespace

StartScreen::StartScreen() {
  state = GameState::MainMenu;
  WantUpdate();
  RegisterOperation("OnPlayClick", [this] { OnPlayClick(); });
  RegisterOperation("SoundOn", [this] { SoundOn(); });
  RegisterOperation("SoundOff", [this] { SoundOff(); });
}

void StartScreen::Start() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->ZeroToFull();
    ShowSoundButton(sound->SoundOn);
    sound->PlayBackGround(kMenuTrack);
  }
}

void StartScreen::Update() {
  if (!world().input().GetBackKeyDown()) return;
  BaseMenu* top = nullptr;
  if (MenuManager* menus = MenuManager::Instance())
    if (auto state = menus->NavigationStackPeek()) top = menus->ScreenForState(*state);
  (top ? top : this)->OnBackBtnPress();
}

void StartScreen::OnPlayClick() {
  PlayButtonClick();
  if (MenuManager* menus = MenuManager::Instance()) menus->PushMenu(GameState::LevelSelection);
}

void StartScreen::SoundOn() {
  if (SoundManager* sound = SoundManager::Instance()) sound->UnMute();
  ShowSoundButton(true);
}

void StartScreen::SoundOff() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Mute();
  ShowSoundButton(false);
}

void StartScreen::ShowSoundButton(bool soundOn) {
  if (Element* on = SoundOnbtn.get()) on->SetActive(soundOn);
  if (Element* off = SoundOffbtn.get()) off->SetActive(!soundOn);
}

Element* BuildStartScreen(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "MainMenu");
  auto& screen = root->AddComponent<StartScreen>();

  MakePicture(world, *root, "Wall", "cafe_wall", {0, -290, 0}, {kCanvasWidth, 500});
  MakePicture(world, *root, "Floor", "kitchen_floor", {0, 250, 0}, {kCanvasWidth, 580});
  MakePicture(world, *root, "Counter", "counter", {0, -20, 0}, {kCanvasWidth, 120});

  Element* title = MakeTitle(world, *root, "Title", {0, -250, 0}, 900);
  title->setLocalScale({kTitlePopFrom, kTitlePopFrom, 1});
  auto& pop = title->AddComponent<TweenScale>();
  pop.from = {kTitlePopFrom, kTitlePopFrom, 1};
  pop.to = Vec3::one();
  pop.duration = kTitlePopSeconds;
  pop.ease = Ease::OutBack;
  pop.useRealTime = true;
  pop.autoPlay = true;

  MakeButton(world, *root, "Play", "button_green", "Play", {0, 200, 0}, {480, 180}, [&screen] { screen.OnPlayClick(); });

  // The white glyphs sit on a round button so they read over the light wall.
  Element* on = MakeButton(world, *root, "SoundOn", "button_round_blue", "", {820, -440, 0}, {128, 128},
                           [&screen] { screen.SoundOff(); });
  MakePicture(world, *on, "Icon", "icon_sound_on", {}, {96, 96});
  Element* off = MakeButton(world, *root, "SoundOff", "button_round_blue", "", {820, -440, 0}, {128, 128},
                            [&screen] { screen.SoundOn(); });
  MakePicture(world, *off, "Icon", "icon_sound_off", {}, {96, 96});
  off->SetActive(false);
  screen.SoundOnbtn.reset(on);
  screen.SoundOffbtn.reset(off);
  return root;
}

}  // namespace ovr::screens
