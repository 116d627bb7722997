// The HUD strip: earned coins against the target, customers arrived, tips,
// the star bar's marks, the sound toggle and the pause button; plus the
// hidden labels that only hold working numbers.
#include "content/level/parts.h"
#include "content/screens/widgets.h"
#include "core/sound_toggle.h"
#include "level/gameplay.h"
#include "platform/large_text_box.h"
#include "platform/tween.h"
#include "platform/weak_call.h"

namespace ovr::levelcontent {
namespace {

using screens::MakeButton;
using screens::MakeLabel;
using screens::MakePicture;

constexpr float kHudY = -492;
constexpr float kPauseX = 740;  // between the market button and the sound toggle

Text* Label(World& world, Element& parent, const char* name, const char* text, Vec3 pos, Vec2 size, int font,
            TextAlign align = TextAlign::Center) {
  auto* label = MakeLabel(world, parent, name, text, pos, size, font)->GetComponent<Text>();
  label->setAlign(align);
  return label;
}

// A star mark: hidden until earned, then popped in by its scale tween.
Element* BuildStar(World& world, Element& bar, const char* name, float x) {
  return StarWithSlot(world, bar, name, {x, 0, 0}, 64);
}

void BuildSoundToggle(World& world, Element& hud, Gameplay& gameplay) {
  const Vec3 pos{840, kHudY + 2, 0};
  auto& toggle = hud.AddComponent<SoundToggle>();
  Element* onBtn = MakeButton(world, hud, "SoundOnbtn", "button_round_blue", "", pos, {96, 96},
                              WeakCall(&toggle, &SoundToggle::TurnOff));
  Element* offBtn = MakeButton(world, hud, "SoundOffbtn", "button_round_blue", "", pos, {96, 96},
                               WeakCall(&toggle, &SoundToggle::TurnOn));
  MakePicture(world, *onBtn, "Icon", "icon_sound_on", {}, {80, 80});
  MakePicture(world, *offBtn, "Icon", "icon_sound_off", {}, {80, 80});
  toggle.onButton = onBtn;
  toggle.offButton = offBtn;
  offBtn->SetActive(false);
  gameplay.SoundOnbtn = onBtn;
  gameplay.SoundOffbtn = offBtn;
}

void BuildPauseButton(World& world, Element& hud, Gameplay& gameplay) {
  IconButton(world, hud, "Pause", "button_round_blue", "icon_pause", {kPauseX, kHudY + 2, 0}, 96,
             WeakCall(&gameplay, &Gameplay::OnPause));
}

}  // namespace

void BuildHud(World& world, Element& parent, Gameplay& gameplay) {
  Element* hud = world.CreateElement(kHud, &parent);

  // Coins earned / the level's target.
  Element* coins = MakePicture(world, *hud, "CoinsPlate", "hud_plate", {-730, kHudY, 0}, {420, 90});
  MakePicture(world, *coins, "Coin", "coin", {-160, 0, 0}, {56, 56});
  gameplay.EarnedCoins = Label(world, *coins, "EarnedCoins", "0", {-45, 0, 0}, {150, 60}, 40, TextAlign::Right);
  Label(world, *coins, "Slash", "/", {45, 0, 0}, {30, 60}, 40);
  gameplay.targetCoins = Label(world, *coins, "targetCoins", "0", {125, 0, 0}, {130, 60}, 40, TextAlign::Left);

  // Customers arrived / customers of the level.
  Element* people = MakePicture(world, *hud, "CustomersPlate", "hud_plate", {-360, kHudY, 0}, {300, 90});
  MakePicture(world, *people, "Face", "char1_face_open", {-100, 0, 0}, {72, 54});
  gameplay.customersServed = Label(world, *people, "customersServed", "0", {-10, 0, 0}, {90, 60}, 40, TextAlign::Right);
  Label(world, *people, "Slash", "/", {50, 0, 0}, {30, 60}, 40);
  gameplay.CustomerNumbers = Label(world, *people, "CustomerNumbers", "0", {100, 0, 0}, {80, 60}, 40, TextAlign::Left);

  // The star bar with its marks at 0.3, 0.6 and 0.9 of its length; the
  // earnings fill it (kitchen half).
  Element* bar = MakePicture(world, *hud, "StarBar", "bar_frame", {110, kHudY - 3, 0}, {600, 48});
  Element* fill = MakePicture(world, *bar, "Fill", "bar_fill_yellow", {}, {600, 48});
  fill->GetComponent<Image>()->setFillMethod(FillMethod::Horizontal);
  fill->GetComponent<Image>()->setFillAmount(0);
  gameplay.levelProgressBar = fill->GetComponent<Image>();
  gameplay.starOne = BuildStar(world, *bar, "StarOne", -120);
  gameplay.starTwo = BuildStar(world, *bar, "StarTwo", 60);
  gameplay.starThree = BuildStar(world, *bar, "StarThree", 240);

  // Tips earned in this level.
  // At large text the caption takes the plate's whole width above a smaller
  // heart and the number, so that it holds at full size in every language.
  Element* tips = MakePicture(world, *hud, "TipsPlate", "hud_plate", {500, kHudY, 0}, {170, 90});
  Element* heart = MakePicture(world, *tips, "Heart", "heart", {-50, 0, 0}, {56, 56});
  AtLargeText(heart, Vec2{44, 44}, Vec3{-54, 16, 0});
  Text* caption = Label(world, *tips, "TipsCaption", "", {30, -20, 0}, {100, 32}, 24, TextAlign::Left);
  caption->setMessage(Msg("Tips"));
  AtLargeText(&caption->element(), Vec2{160, caption->element().size().y}, Vec3{0, -24, 0});
  gameplay.rewardCoins = Label(world, *tips, "rewardCoins", "0", {30, 14, 0}, {100, 44}, 34, TextAlign::Left);
  Element& tipsNumber = gameplay.rewardCoins->element();
  AtLargeText(&tipsNumber, Vec2{110, tipsNumber.size().y}, Vec3{25, 16, 0});

  BuildSoundToggle(world, *hud, gameplay);
  BuildPauseButton(world, *hud, gameplay);

  // Working numbers that are not shown.
  Element* numbers = world.CreateElement("Numbers", hud);
  gameplay.totalCustomers = Label(world, *numbers, "totalCustomers", "0", {}, {10, 10}, 10);
  gameplay.targetCoinsForStars = Label(world, *numbers, "targetCoinsForStars", "0", {}, {10, 10}, 10);
  gameplay.itemPrice = Label(world, *numbers, "itemPrice", "Default", {}, {10, 10}, 10);
  numbers->SetActive(false);
}

}  // namespace ovr::levelcontent
