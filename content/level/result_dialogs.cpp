// The dialogs that end a level: the pass dialog (earnings, three stars that
// pop in, next and replay), the fail dialog (earnings against the objective,
// replay and home), the offer of one extra customer for a rewarded video and
// the rate-us prompt. Each is a centred panel that drops in over the backdrop.
#include "content/level/parts.h"
#include "content/screens/widgets.h"
#include "level/gameplay.h"
#include "level/level_end_names.h"
#include "platform/key_target.h"
#include "platform/tween.h"
#include "platform/weak_call.h"

namespace ovr::levelcontent {
namespace {

using screens::ButtonAtLargeText;
using screens::LargeLines;
using screens::MakeButton;
using screens::MakeLabel;
using screens::MakePicture;

// At large text the panels are wider (and some taller), so that the titles
// keep their full size on one line and the texts on two.
constexpr float kLargeTitleWidth = 980;
constexpr float kLargeWidth = 1040;

// A label's width (and place) at large text, its height as built.
Element* WiderAtLargeText(Element* label, float width) { return AtLargeText(label, {width, label->size().y}); }
Element* WiderAtLargeText(Element* label, float width, Vec3 pos) {
  return AtLargeText(label, {width, label->size().y}, pos);
}

// Negative y is up here. A 640-high panel centred at -900 has its lower edge at -900 + 320 = -580,
// beyond the top edge (-540) of a 1080-high screen, so the tallest dialog starts wholly out of
// sight. A taller panel would need a larger offset.
constexpr float kDropFrom = -900;
constexpr float kDropSeconds = 0.5f;

// Dereferences the label unchecked, so pass only an element that carries a Text, such as a fresh
// MakeLabel result.
Text* LabelText(Element* label) { return label->GetComponent<Text>(); }

// A dialog star: hidden until revealed, then popped in on its first show.
Element* DialogStar(World& world, Element& panel, const char* name, float x, float y) {
  Element* star = StarWithSlot(world, panel, name, {x, y, 0}, 130);
  // With autoPlay the code that reveals a star only has to activate it. The tween is dereferenced
  // unchecked, so StarWithSlot has to keep it on the very element it returns.
  star->GetComponent<TweenScale>()->autoPlay = true;
  return star;
}

// "Coins earned" over a coin and the amount; returns the amount's label.
Text* EarnedRow(World& world, Element& panel, float y) {
  MakeLabel(world, panel, "EarnedCaption", Msg("Coins earned"), {0, y, 0}, {600, 50}, 40);
  MakePicture(world, panel, "Coin", "coin", {-80, y + 72, 0}, {64, 64});
  return LabelText(MakeLabel(world, panel, "EarnedCoins", "0", {40, y + 72, 0}, {200, 80}, 64));
}

void BuildPassDialog(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "LevelPass", "panel", {0, kDropFrom, 0}, {900, 640});
  DropIn(*panel, kDropFrom, kDropSeconds);
  AtLargeText(panel, {kLargeWidth, 640});
  WiderAtLargeText(MakeLabel(world, *panel, "Title", Msg("Level passed!"), {0, -240, 0}, {700, 80}, 64),
                   kLargeTitleWidth);
  gameplay.levelPass_Star1 = DialogStar(world, *panel, "Star1", -170, -110);
  gameplay.levelPass_Star2 = DialogStar(world, *panel, "Star2", 0, -135);
  gameplay.levelPass_Star3 = DialogStar(world, *panel, "Star3", 170, -110);
  gameplay.levelPass_EarnedCoins = EarnedRow(world, *panel, -10);
  // The tips, as the HUD's heart counted them.
  Element* tipsCaption = MakeLabel(world, *panel, "TipsCaption", Msg("Tips"), {-110, 135, 0}, {160, 50}, 36);
  tipsCaption->GetComponent<Text>()->setAlign(TextAlign::Right);
  WiderAtLargeText(tipsCaption, 260, {-160, 135, 0});  // its right edge stays by the heart
  MakePicture(world, *panel, "Heart", "heart", {0, 135, 0}, {48, 48});
  Text* tips = LabelText(MakeLabel(world, *panel, "Tips", "0", {90, 135, 0}, {140, 50}, 40));
  tips->setAlign(TextAlign::Left);
  gameplay.levelPass_Tips = tips;
  IconButton(world, *panel, "Next", "button_round_green", "icon_next", {120, 235, 0}, 130,
             WeakCall(&gameplay, &Gameplay::OnLevelPassNextButton))
      ->AddComponent<FocusFirst>();
  IconButton(world, *panel, "Replay", "button_round_blue", "icon_replay", {-120, 235, 0}, 130,
             WeakCall(&gameplay, &Gameplay::OnReplayButton));
  panel->SetActive(false);
  gameplay.levelPass = panel;
}

void BuildFailDialog(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "LevelFail", "panel", {0, kDropFrom, 0}, {900, 600});
  DropIn(*panel, kDropFrom, kDropSeconds);
  AtLargeText(panel, {kLargeWidth, 600});
  WiderAtLargeText(MakeLabel(world, *panel, "Title", Msg("Level failed"), {0, -215, 0}, {700, 80}, 64),
                   kLargeTitleWidth);
  gameplay.levelFail_EarnedCoins = EarnedRow(world, *panel, -120);
  MakeLabel(world, *panel, "GoalCaption", Msg("Goal"), {0, 25, 0}, {600, 46}, 36);
  Element* goal = world.CreateElement("Goal", panel);
  goal->setLocalPosition({0, 80, 0});
  goal->setSize({400, 60});
  Text* earned = LabelText(MakeLabel(world, *goal, "GoalEarnedCoins", "0", {-75, 0, 0}, {140, 60}, 44));
  earned->setAlign(TextAlign::Right);
  gameplay.levelFail_GoalEarnedCoins = earned;
  MakeLabel(world, *goal, "Slash", "/", {5, 0, 0}, {30, 60}, 44);
  Text* target = LabelText(MakeLabel(world, *goal, "TargetCoins", "0", {85, 0, 0}, {130, 60}, 44));
  target->setAlign(TextAlign::Left);
  gameplay.levelFail_TargetCoins = target;
  IconButton(world, *panel, "Replay", "button_round_green", "icon_replay", {120, 200, 0}, 130,
             WeakCall(&gameplay, &Gameplay::OnReplayButton))
      ->AddComponent<FocusFirst>();
  IconButton(world, *panel, "Home", "button_round_blue", "icon_home", {-120, 200, 0}, 130,
             WeakCall(&gameplay, &Gameplay::OnHomefromPause));
  panel->SetActive(false);
  gameplay.levelFail = panel;
}

void BuildExtraCustomerOffer(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "ExtraCustomer", "panel", {0, kDropFrom, 0}, {900, 560});
  auto& drop = DropIn(*panel, kDropFrom, kDropSeconds);
  AtLargeText(panel, {1100, 660});
  WiderAtLargeText(MakeLabel(world, *panel, "Title", Msg("So close!"), {0, -190, 0}, {700, 80}, 64), 1000,
                   {0, -230, 0});
  // One sentence, wrapped on two lines, so each language orders it whole.
  AtLargeText(MakeLabel(world, *panel, "Offer", Msg("Watch a video: one more customer comes to the right window."),
                        {0, -62, 0}, {840, 105}, 38),
              {1040, LargeLines(38, 2)}, {0, -95, 0});
  Handle<Gameplay> g(&gameplay);
  Element* video =
      MakeButton(world, *panel, names::kVideoBtn, "button_green", Msg("Watch video"), {0, 90, 0}, {420, 130}, nullptr);
  ButtonAtLargeText(video, {660, 130}, {0, 100, 0});
  AddNoVideoNote(world, *panel, {0, 90, 0});
  video->GetComponent<Button>()->AddListener(WeakCall(g.get(), &Gameplay::RequestRewardedVideo, video));
  Element* close = IconButton(world, *panel, "Close", "button_round_blue", "icon_close", {390, -220, 0}, 110,
                              WeakCall(&gameplay, &Gameplay::OnCrossBtnOnFail));
  AtLargeText(close, close->size(), {490, -270, 0});  // the wider panel's corner
  // Once the offer stands, the level's time stands still behind it.
  drop.OnComplete(WeakCall(&gameplay, &Gameplay::SetZeroTimeScale));
  panel->SetActive(false);
  gameplay.levelFailExtraCustomerDialog = panel;
}

void BuildRateUs(World& world, Element& parent, Gameplay& gameplay) {
  Element* panel = MakePicture(world, parent, "RateUs", "panel", {0, kDropFrom, 0}, {900, 520});
  DropIn(*panel, kDropFrom, kDropSeconds);
  AtLargeText(panel, {1240, 620});
  WiderAtLargeText(MakeLabel(world, *panel, "Title", Msg("Enjoying Oven Rush?"), {0, -170, 0}, {800, 80}, 60), 1160,
                   {0, -210, 0});
  AtLargeText(MakeLabel(world, *panel, "Ask", Msg("Tell us with a rating in the store."), {0, -70, 0}, {800, 50}, 38),
              {1160, LargeLines(38, 2)}, {0, -80, 0});
  // Either answer goes on to the pass dialog, which credits the level.
  Handle<Gameplay> g(&gameplay);
  Element* rate = MakeButton(world, *panel, "Rate", "button_green", Msg("Rate us"), {195, 120, 0}, {370, 110}, [g] {
    if (!g) return;
    g->OnRateUsButton();
    if (g) g->CompletePanel();
  });
  ButtonAtLargeText(rate, {560, 110}, {290, 170, 0});
  Element* later =
      MakeButton(world, *panel, "Later", "button_blue", Msg("Maybe later"), {-195, 120, 0}, {370, 110}, [g] {
        if (!g) return;
        g->OnMayBeLaterButton();
        if (g) g->CompletePanel();
      });
  ButtonAtLargeText(later, {560, 110}, {-290, 170, 0});
  panel->SetActive(false);
  gameplay.RateUsDialog = panel;
}

}  // namespace

// Each builder fills its own Gameplay fields, so the four calls do not depend on each other. Call
// this once per screen: a second call would add another set of panels and repoint the fields,
// leaving the first set hidden and unreferenced.
void BuildResultDialogs(World& world, Element& parent, Gameplay& gameplay) {
  BuildPassDialog(world, parent, gameplay);
  BuildFailDialog(world, parent, gameplay);
  BuildExtraCustomerOffer(world, parent, gameplay);
  BuildRateUs(world, parent, gameplay);
}

}  // namespace ovr::levelcontent
