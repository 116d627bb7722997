// The dimming backdrop, the briefing panel that opens every level (its
// position tween runs on real time: the game clock stands still until Play)
// and the pause dialog's labels.
#include "content/level/parts.h"
#include "content/screens/widgets.h"
#include "level/gameplay.h"
#include "platform/tween.h"
#include "platform/weak_call.h"

namespace ovr::levelcontent {
namespace {

using screens::MakeButton;
using screens::MakeLabel;
using screens::MakePicture;

TweenPosition& DropIn(Element& panel, float fromY, float seconds) {
  auto& tween = panel.AddComponent<TweenPosition>();
  tween.from = {0, fromY, 0};
  tween.to = {0, 0, 0};
  tween.duration = seconds;
  tween.ease = Ease::OutBack;
  tween.useRealTime = true;  // dialogs open while the game clock is stopped
  return tween;
}

void BuildBriefing(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "Briefing", "panel", {0, -900, 0}, {900, 600});
  DropIn(*panel, -900, 0.6f);
  MakeLabel(world, *panel, "Title", "Level", {0, -205, 0}, {600, 70}, 56);
  MakeLabel(world, *panel, Gameplay::kLevelNumber, "1", {0, -120, 0}, {300, 110}, 96);
  MakeLabel(world, *panel, "GoalCaption", "Earn", {0, -30, 0}, {600, 50}, 40);
  MakePicture(world, *panel, "Coin", "coin", {-95, 45, 0}, {64, 64});
  gameplay.briefing_TargetCoins =
      MakeLabel(world, *panel, "TargetCoins", "0", {25, 45, 0}, {200, 80}, 64)->GetComponent<Text>();
  MakeLabel(world, *panel, "GoalHint", "coins to pass the level", {0, 115, 0}, {700, 46}, 32);
  MakeButton(world, *panel, "Play", "button_green", "Play", {0, 210, 0}, {320, 120},
             WeakCall(&gameplay, &Gameplay::OnPlay));
  panel->SetActive(false);
  gameplay.briefing = panel;
}

void BuildPauseDialog(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "PauseDialog", "panel_small", {0, -800, 0}, {640, 400});
  DropIn(*panel, -800, 0.5f);
  MakeLabel(world, *panel, "Title", "Paused", {0, -140, 0}, {500, 70}, 56);
  MakeLabel(world, *panel, "LevelCaption", "Level", {-110, -55, 0}, {220, 50}, 36);
  MakeLabel(world, *panel, Gameplay::kLevelNumber, "1", {90, -55, 0}, {160, 60}, 48);
  MakeLabel(world, *panel, "TargetCaption", "Target", {-110, 15, 0}, {220, 50}, 36);
  MakeLabel(world, *panel, Gameplay::kTargetCoins, "0", {90, 15, 0}, {160, 60}, 48);
  Element* goal = world.CreateElement(Gameplay::kGoalCoins, panel);
  goal->setLocalPosition({0, 90, 0});
  goal->setSize({400, 60});
  MakePicture(world, *goal, "Coin", "coin", {-140, 0, 0}, {52, 52});
  MakeLabel(world, *goal, "EarnedCoins", "0", {-40, 0, 0}, {140, 60}, 44)->GetComponent<Text>()->setAlign(TextAlign::Right);
  MakeLabel(world, *goal, "Slash", "/", {45, 0, 0}, {30, 60}, 44);
  MakeLabel(world, *goal, Gameplay::kTotalCoins, "0", {120, 0, 0}, {130, 60}, 44)
      ->GetComponent<Text>()
      ->setAlign(TextAlign::Left);
  panel->SetActive(false);
  gameplay.pauseDialog = panel;
}

}  // namespace

void BuildDialogs(World& world, Element& parent, Gameplay& gameplay) {
  Element* dialogs = world.CreateElement(kDialogs, &parent);
  // The backdrop takes the taps meant for what lies beneath it.
  Element* backdrop = MakePicture(world, *dialogs, "BlackBG", "backdrop", {}, {1920, 1080});
  backdrop->GetComponent<Image>()->setRaycastTarget(true);
  backdrop->AddComponent<Button>();
  backdrop->SetActive(false);
  gameplay.BlackBG = backdrop;
  BuildBriefing(world, *dialogs, gameplay);
  BuildPauseDialog(world, *dialogs, gameplay);
}

}  // namespace ovr::levelcontent
