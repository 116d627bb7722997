// The dimming backdrop, the briefing panel that opens every level (its
// position tween runs on real time: the game clock stands still until Play)
// and the pause dialog with its resume and home buttons.
#include "content/level/parts.h"
#include "content/screens/settings_screen.h"
#include "content/screens/widgets.h"
#include "level/gameplay.h"
#include "level/no_video_note.h"
#include "platform/key_target.h"
#include "platform/tween.h"
#include "platform/weak_call.h"

namespace ovr::levelcontent {

// Slides the panel down to its parent's centre, overshooting a little before it settles. The
// callers below also create the panel at fromY, so it already stands where the tween begins. The
// tween is returned for callers that want to adjust it.
TweenPosition& DropIn(Element& panel, float fromY, float seconds) {
  auto& tween = panel.AddComponent<TweenPosition>();
  tween.from = {0, fromY, 0};
  tween.to = {0, 0, 0};
  tween.duration = seconds;
  tween.ease = Ease::OutBack;
  tween.useRealTime = true;  // dialogs open while the game clock is stopped
  return tween;
}

// A square button with an empty caption and a picture at 70 percent of its size, so a 130 button
// gets a 91 icon. The button is returned so that callers can add to it, as Resume does with
// FocusFirst.
Element* IconButton(World& world, Element& parent, const char* name, const char* face, const char* icon, Vec3 pos,
                    float size, std::function<void()> onClick) {
  Element* button = screens::MakeButton(world, parent, name, face, "", pos, {size, size}, std::move(onClick));
  const float iconSize = size * 0.7f;
  screens::MakePicture(world, *button, "Icon", icon, {}, {iconSize, iconSize});
  return button;
}

void AddNoVideoNote(World& world, Element& panel, Vec3 pos) {
  Element* note = screens::MakePicture(world, panel, "NoVideo", "hud_plate", pos, {460, 100});
  note->GetComponent<Image>()->setRaycastTarget(false);  // the button beneath still takes taps
  screens::MakeLabel(world, *note, "Text", Msg("No video right now"), {}, {420, 70}, 40);
  note->SetActive(false);
  // The component sits on the panel rather than on the note, because the note itself starts
  // inactive.
  panel.AddComponent<NoVideoNote>().note = note;
}

// The empty slot is created first and stays visible, so the full star covers it once it is
// activated. Only the star is returned, and it keeps the plain name while the slot gets the
// suffix.
Element* StarWithSlot(World& world, Element& parent, const std::string& name, Vec3 pos, float size) {
  screens::MakePicture(world, parent, name + "Slot", "star_empty", pos, {size, size});
  Element* star = screens::MakePicture(world, parent, name, "star_full", pos, {size, size});
  auto& pop = star->AddComponent<TweenScale>();
  pop.from = {0.2f, 0.2f, 1};
  pop.to = {1, 1, 1};
  pop.duration = 0.35f;
  pop.ease = Ease::OutBack;
  star->SetActive(false);
  return star;
}

namespace {

using screens::ButtonAtLargeText;
using screens::LargeLines;
using screens::MakeButton;
using screens::MakeLabel;
using screens::MakePicture;

// At large text the briefing is taller, for a goal hint on two lines.
void BuildBriefing(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "Briefing", "panel", {0, -900, 0}, {900, 600});
  DropIn(*panel, -900, 0.6f);
  // The panel grows by 160 around its centre, so each edge moves 80 outward. The positions given
  // to the children below spread them over that extra height.
  AtLargeText(panel, {900, 760});
  Element* title = MakeLabel(world, *panel, "Title", Msg("Level"), {0, -205, 0}, {600, 70}, 56);
  // Passing the label's own size keeps its box as it is and changes only the position.
  AtLargeText(title, title->size(), {0, -290, 0});
  Element* number = MakeLabel(world, *panel, Gameplay::kLevelNumber, "1", {0, -120, 0}, {300, 110}, 96);
  AtLargeText(number, number->size(), {0, -185, 0});
  Element* caption = MakeLabel(world, *panel, "GoalCaption", Msg("Earn"), {0, -30, 0}, {600, 50}, 40);
  AtLargeText(caption, caption->size(), {0, -85, 0});
  AtLargeText(MakePicture(world, *panel, "Coin", "coin", {-95, 45, 0}, {64, 64}), {64, 64}, {-95, 0, 0});
  Element* target = MakeLabel(world, *panel, "TargetCoins", "0", {25, 45, 0}, {200, 80}, 64);
  AtLargeText(target, target->size(), {25, 0, 0});
  // Gameplay gets the text component itself, so it can write the target without looking the label
  // up by name.
  gameplay.briefing_TargetCoins = target->GetComponent<Text>();
  AtLargeText(MakeLabel(world, *panel, "GoalHint", Msg("coins to pass the level"), {0, 115, 0}, {700, 46}, 32),
              {860, LargeLines(32, 2)}, {0, 100, 0});
  Element* play = MakeButton(world, *panel, "Play", "button_green", Msg("Play"), {0, 210, 0}, {320, 120},
                             WeakCall(&gameplay, &Gameplay::OnPlay));
  ButtonAtLargeText(play, play->size(), {0, 255, 0});
  play->AddComponent<FocusFirst>();
  panel->SetActive(false);
  gameplay.briefing = panel;
}

void BuildPauseDialog(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "PauseDialog", "panel_small", {0, -800, 0}, {640, 540});
  DropIn(*panel, -800, 0.5f);
  MakeLabel(world, *panel, "Title", Msg("Paused"), {0, -200, 0}, {500, 70}, 56);
  // The captions reach further left at large text.
  Element* level = MakeLabel(world, *panel, "LevelCaption", Msg("Level"), {-110, -115, 0}, {220, 50}, 36);
  // Widens the caption to the left only: half of 220 right of -110 and half of 260 right of -130
  // both end at x 0, so the number beside it keeps its room.
  AtLargeText(level, {260, level->size().y}, {-130, -115, 0});
  MakeLabel(world, *panel, Gameplay::kLevelNumber, "1", {90, -115, 0}, {160, 60}, 48);
  Element* target = MakeLabel(world, *panel, "TargetCaption", Msg("Target"), {-110, -45, 0}, {220, 50}, 36);
  AtLargeText(target, {260, target->size().y}, {-130, -45, 0});
  MakeLabel(world, *panel, Gameplay::kTargetCoins, "0", {90, -45, 0}, {160, 60}, 48);
  // A group of its own, so coin, earned amount, slash and total move together and can be found
  // under one name.
  Element* goal = world.CreateElement(Gameplay::kGoalCoins, panel);
  goal->setLocalPosition({0, 30, 0});
  goal->setSize({400, 60});
  MakePicture(world, *goal, "Coin", "coin", {-140, 0, 0}, {52, 52});
  // Right aligned, with its box ending at x 30 where the slash's box begins. The total is left
  // aligned on the other side, so longer numbers grow away from the slash.
  MakeLabel(world, *goal, "EarnedCoins", "0", {-40, 0, 0}, {140, 60}, 44)
      ->GetComponent<Text>()
      ->setAlign(TextAlign::Right);
  MakeLabel(world, *goal, "Slash", "/", {45, 0, 0}, {30, 60}, 44);
  MakeLabel(world, *goal, Gameplay::kTotalCoins, "0", {120, 0, 0}, {130, 60}, 44)
      ->GetComponent<Text>()
      ->setAlign(TextAlign::Left);
  // The three buttons are 160 apart and 130 wide, which leaves 30 between neighbours.
  IconButton(world, *panel, "Resume", "button_round_green", "icon_play", {160, 170, 0}, 130,
             WeakCall(&gameplay, &Gameplay::OnResume))
      ->AddComponent<FocusFirst>();
  IconButton(world, *panel, "Settings", "button_round_blue", "icon_gear", {0, 170, 0}, 130,
             WeakCall(&gameplay, &Gameplay::OnSettingsFromPause));
  IconButton(world, *panel, "Home", "button_round_blue", "icon_home", {-160, 170, 0}, 130,
             WeakCall(&gameplay, &Gameplay::OnHomefromPause));
  panel->SetActive(false);
  gameplay.pauseDialog = panel;
}

}  // namespace

// Creation order decides what covers what, from the backdrop up to the settings panel. All the
// level's dialogs must exist when this returns: BuildGameplayScreen then counts the children and
// moves the market panels added later beneath them, backdrop included.
void BuildDialogs(World& world, Element& parent, Gameplay& gameplay) {
  Element* dialogs = world.CreateElement(kDialogs, &parent);
  // The backdrop takes the taps meant for what lies beneath it.
  Element* backdrop = MakePicture(world, *dialogs, "BlackBG", "backdrop", {}, {1920, 1080});
  backdrop->GetComponent<Image>()->setRaycastTarget(true);
  // Has no listener on purpose: the button takes the tap and nothing follows from it.
  backdrop->AddComponent<Button>();
  backdrop->SetActive(false);
  gameplay.BlackBG = backdrop;
  BuildBriefing(world, *dialogs, gameplay);
  // Adds its panels to the same parent, so this call's place fixes them above the briefing and
  // below the pause dialog.
  BuildResultDialogs(world, *dialogs, gameplay);
  // Last, so that a pause opened over the briefing or the rate prompt lies on top.
  BuildPauseDialog(world, *dialogs, gameplay);
  // The settings open over the pause dialog.
  SettingsPanel& settings = screens::BuildSettingsPanel(world, *dialogs, screens::ResetRow::LeftOut);
  // Closing the panel is reported to gameplay, which also opens it through the pause dialog's
  // Settings button.
  settings.onClose = WeakCall(&gameplay, &Gameplay::OnSettingsClosed);
  settings.element().SetActive(false);
  gameplay.settingsPanel.reset(&settings);
}

}  // namespace ovr::levelcontent
