#include "content/screens/start_screen.h"

#include "content/screens/terms_panel.h"
#include "content/screens/widgets.h"
#include "core/sound_toggle.h"
#include "frontend/main_menu_char_eyes.h"
#include "frontend/splash_manage.h"
#include "frontend/start_scene.h"
#include "platform/key_target.h"
#include "platform/setting_keys.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/weak_call.h"

namespace ovr::screens {

namespace {

constexpr float kTitleWidth = 900;
constexpr float kTitlePopFrom = 0.85f;  // the title pops in on every new start screen
constexpr float kTitlePopSeconds = 0.4f;
constexpr float kPlayPopFrom = 1.15f;  // Play pops once the title is complete
constexpr float kPlayPopSeconds = 0.5f;
// At this height the dialog's lower edge is at -900 + 300 = -600, above the top of the wall
// picture at -540.
constexpr float kDialogDropFrom = -900;  // the exit dialog drops in from above
constexpr float kDialogDropSeconds = 0.35f;

// The title: a faint emblem that fills in colour, then its ribbon in gold,
// under the game's name.
Element* BuildTitle(World& world, Element& root, MainMenuCharEyes& eyes) {
  Element* title = MakePicture(world, root, "Title", "title_logo", {0, -250, 0}, {kTitleWidth, kTitleWidth / 3});
  title->GetComponent<Image>()->setColor(Color::FromHex(0xffffff, 0.35f));
  const Vec2 size{kTitleWidth, kTitleWidth / 3};
  // Both fills match the faint emblem in size and centre, so they colour it in place. A change to
  // the title's size has to reach all three pictures.
  eyes.prism.reset(MakeFill(world, *title, "Prism", "title_logo", {0, 0, 0}, size));
  eyes.PrismText.reset(MakeFill(world, *title, "PrismText", "title_ribbon_gold", {0, 0, 0}, size));
  Element* name = MakeLabel(world, *title, "Name", "Oven Rush", {0, 62, 0}, {600, 72}, 60, kCream);
  name->GetComponent<Text>()->setOutline(4);

  AddPop(*title, kTitlePopFrom, kTitlePopSeconds, PopStart::WhenShown);
  return title;
}

Element* BuildChef(World& world, Element& root, MainMenuCharEyes& eyes) {
  Element* chef = MakePicture(world, root, "Chef", "chef_body", {-640, 280, 0}, {360, 520});
  // chef_eyes sits at (120, 171) of the 360 x 520 body: 65 above its centre.
  eyes.eyes.reset(MakePicture(world, *chef, "Eyes", "chef_eyes", {0, -65, 0}, {120, 48}));
  return chef;
}

// The sound buttons, as the level's HUD wires its own: one SoundToggle mutes
// or unmutes and shows the face that matches, and follows the one mute state
// whoever changes it (the window's M key too).
void BuildSoundButtons(World& world, Element& root, StartScene& screen) {
  auto& toggle = root.AddComponent<SoundToggle>();
  Element* on = MakeButton(world, root, "SoundOn", "button_round_blue", "", {820, -440, 0}, {128, 128},
                           WeakCall(&toggle, &SoundToggle::TurnOff));
  MakePicture(world, *on, "Icon", "icon_sound_on", {}, {96, 96});
  Element* off = MakeButton(world, root, "SoundOff", "button_round_blue", "", {820, -440, 0}, {128, 128},
                            WeakCall(&toggle, &SoundToggle::TurnOn));
  MakePicture(world, *off, "Icon", "icon_sound_off", {}, {96, 96});
  off->SetActive(false);
  screen.SoundOnbtn = on;
  screen.SoundOffbtn = off;
  toggle.onButton = on;
  toggle.offButton = off;
}

// The privacy button and the terms panel it opens again.
void BuildConsent(World& world, Element& root) {
  Element* consent = MakeScreenRoot(world, root, "Consent");
  auto& splash = consent->AddComponent<SplashManage>();
  Element* privacy = MakeButton(world, *consent, "PrivacyButton", "button_blue", Msg("Privacy"), {-790, -440, 0},
                                {280, 110}, WeakCall(&splash, &SplashManage::OnPrivacyClick));
  ButtonAtLargeText(privacy, {520, 110}, {-690, -440, 0});  // still left of the title
  privacy->SetActive(false);  // SplashManage shows it outside the splash scene
  splash.PrivacyButton.reset(privacy);
  BuildTermsPanel(world, *consent, splash);
}

void BuildExitDialog(World& world, Element& root, StartScene& screen) {
  Element* bg = MakeBackdrop(world, root, "BG");
  bg->SetActive(false);

  Element* dialog = MakePicture(world, root, "ExitDialog", "panel_small", {0, kDialogDropFrom, 0}, {960, 600});
  auto& drop = dialog->AddComponent<TweenPosition>();
  drop.from = {0, kDialogDropFrom, 0};
  drop.to = {0, 0, 0};
  drop.duration = kDialogDropSeconds;
  drop.ease = Ease::OutBack;
  drop.useRealTime = true;
  MakeLabel(world, *dialog, "Title", Msg("Quit"), {0, -207, 0}, {760, 70}, 52);
  MakeLabel(world, *dialog, "Message", Msg("Quit the game?"), {0, -60, 0}, {900, 120}, 72);
  MakeButton(world, *dialog, "Yes", "button_red", Msg("Yes"), {-200, 130, 0}, {320, 140},
             WeakCall(&screen, &StartScene::OnYes));
  // The keyboard's focus starts on staying.
  MakeButton(world, *dialog, "No", "button_green", Msg("No"), {200, 130, 0}, {320, 140},
             WeakCall(&screen, &StartScene::OnNo))
      ->AddComponent<FocusFirst>();
  dialog->SetActive(false);

  screen.BG.reset(bg);
  screen.exitDialog.reset(dialog);
}

}  // namespace

Element* BuildStartScreen(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "MainMenu");
  auto& screen = root->AddComponent<StartScene>();
  screen.moreGamesUrl = world.settings().Get(setting::kMoreGamesUrl);

  MakePicture(world, *root, "Wall", "cafe_wall", {0, -290, 0}, {kCanvasWidth, 500});
  MakePicture(world, *root, "Floor", "kitchen_floor", {0, 250, 0}, {kCanvasWidth, 580});
  MakePicture(world, *root, "Counter", "counter", {0, -20, 0}, {kCanvasWidth, 120});

  auto& eyes = root->AddComponent<MainMenuCharEyes>();
  BuildChef(world, *root, eyes);
  BuildTitle(world, *root, eyes);

  Element* play = MakeButton(world, *root, "Play", "button_green", Msg("Play"), {0, 170, 0}, {480, 180},
                             WeakCall(&screen, &StartScene::OnPlayClick));
  play->AddComponent<FocusFirst>();
  Handle<Tween> popH(&AddPop(*play, kPlayPopFrom, kPlayPopSeconds, PopStart::WhenRestarted));
  eyes.Complete.Add([popH] {
    if (Tween* t = popH.get()) t->Restart();
  });

  ButtonAtLargeText(MakeButton(world, *root, "MoreGames", "button_orange", Msg("More games"), {0, 340, 0}, {420, 120},
                               WeakCall(&screen, &StartScene::OnMoreGamesClick)),
                    {520, 120});
  BuildSoundButtons(world, *root, screen);
  Element* gear = MakeButton(world, *root, "SettingsButton", "button_round_blue", "", {660, -440, 0}, {128, 128},
                             WeakCall(&screen, &StartScene::OnSettingsClick));
  MakePicture(world, *gear, "Icon", "icon_gear", {}, {96, 96});
  MakeSavedCoins(world, *root, {420, -440, 0});
  BuildConsent(world, *root);
  BuildExitDialog(world, *root, screen);
  return root;
}

}  // namespace ovr::screens
