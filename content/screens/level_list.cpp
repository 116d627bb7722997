/*
 * Builds the level list as one element tree and fills in the fields of the UILevelSelection
 * component on its root, which runs the screen afterwards. The level curve drives the grid: an
 * entry gives a button with its number, customers, lock and stars, and a tap goes back to the
 * screen with the button itself. Positions count from the parent's centre, with y growing
 * downwards. The loading panel is built last and hidden, over the rest.
 */
#include "content/screens/level_list.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/screens/levels.h"
#include "content/screens/loading_hints.h"
#include "content/screens/widgets.h"
#include "core/level_properties.h"
#include "frontend/level_stars.h"
#include "frontend/ui_level_selection.h"
#include "platform/ui.h"
#include "platform/weak_call.h"

namespace ovr::screens {

namespace {

constexpr int kColumns = 5;
constexpr float kCellWidth = 260;
constexpr float kRowOne = -135;  // centre of the first row of buttons
constexpr float kRowHeight = 320;
constexpr float kButtonSize = 170;
constexpr float kStarSize = 52;
constexpr float kStarsBelow = 112;      // star row centre below the button's centre
// Measured from the button's centre: the button ends at 85, the stars span 86 to 138 and the label
// 140 to 180. The next row's button starts at 320 - 85 = 235, so a change to one of these sizes
// must keep that order.
constexpr float kCustomersBelow = 160;  // customers label centre below the button's centre
// At large text the cells are wider, so that the customers label keeps its
// full size on one line ("12 посетителей"); the panel then takes nearly the
// whole width, and the back button and the coins move up clear of it.
constexpr float kLargeCellWidth = 360;
// This panel reaches 940 to either side, under the back button at -840, where the normal one ends
// at 750. Centred at y 10 its top edge is -410, which is just where a 128 high button centred at
// -474 ends.
constexpr Vec2 kLargePanel{1880, 840};
constexpr float kLargeTopRowY = -474;
constexpr float kUnlockSeconds = 0.9f;
constexpr int kStars = 3;

// The unlock effect: the button swells, settles with a bounce, and a sparkle
// turns over it while it does.
AnimationClip UnlockClip() {
  AnimationClip clip;
  clip.length = kUnlockSeconds;
  clip.apply = [](Element& unlock, float t) {
    // The sine is 0 at both ends, so the button starts and finishes at scale 1. Halfway the swell
    // is 1 * 0.75, which gives a scale of 1.3.
    const float swell = std::sin(t * std::numbers::pi_v<float>) * (1.0f - 0.5f * t);
    if (Element* button = unlock.parent()) button->setLocalScale({1 + 0.4f * swell, 1 + 0.4f * swell, 1});
    if (Element* sparkle = unlock.FindChild("Sparkle")) {
      // The last step, at t = 1, hides the sparkle again after one full turn.
      sparkle->SetActive(t < 1.0f);
      sparkle->setRotation(360 * t);
    }
  };
  return clip;
}

// A new button has its locked look: the lock shows, and the Unlock element, which holds the
// number, is hidden. The child names come from UILevelSelection's constants, so that builder and
// screen agree on them.
Element* BuildLevelButton(World& world, Element& levels, UILevelSelection& screen, const LevelNumbers& level,
                          Vec3 pos) {
  const std::string number = std::to_string(level.levelNumber);
  Element* button =
      MakeButton(world, levels, "Level" + number, "button_round_green", "", pos, {kButtonSize, kButtonSize}, nullptr);
  auto& props = button->AddComponent<LevelProperties>();
  props.levelNumber = level.levelNumber;
  props.totalCustomersInLevel = level.totalCustomersInLevel;
  // Added after MakeButton, which got no action, because the listener passes on the button itself.
  // The handles are tested first, so a tap does nothing once the list or the button is gone.
  button->GetComponent<Button>()->AddListener(
      [list = Handle<UILevelSelection>(&screen), self = Handle<Element>(button)] {
        if (list && self) list->OnLevelButton(*self);
      });

  Element* unlock = world.CreateElement(UILevelSelection::kUnlock, button);
  Element* sparkle =
      MakePicture(world, *unlock, "Sparkle", "sparkle", {0, 0, 0}, {kButtonSize * 1.4f, kButtonSize * 1.4f});
  sparkle->SetActive(false);
  Element* label =
      MakeLabel(world, *unlock, "Number", number, {0, -4, 0}, {kButtonSize - 24, kButtonSize - 40}, 64, kCream);
  label->GetComponent<Text>()->setOutline(3);
  auto& animation = unlock->AddComponent<Animation>();
  animation.AddClip(UILevelSelection::kUnlockClip, UnlockClip());
  animation.setEnabled(false);  // enabled by the list for the newest level, once
  unlock->SetActive(false);

  MakePicture(world, *button, UILevelSelection::kLock, "level_locked", {0, 0, 0}, {kButtonSize, kButtonSize});

  auto& stars = button->AddComponent<LevelStars>();
  stars.LevelNo = level.levelNumber;
  Element* row = world.CreateElement("Stars", button);
  row->setLocalPosition({0, kStarsBelow, 0});
  for (int k = 0; k < kStars; ++k) {
    // For k = 0, 1, 2 this gives -60, 0 and 60: stars 52 wide with gaps of 8.
    const float x = static_cast<float>(k - 1) * (kStarSize + 8);
    const std::string n = std::to_string(k + 1);
    MakePicture(world, *row, "Slot" + n, "star_empty", {x, 0, 0}, {kStarSize, kStarSize});
    // The full star lies exactly over its empty slot, so showing it is enough to fill the slot.
    // The stars are stored from left to right.
    Element* star = MakePicture(world, *row, "Star" + n, "star_full", {x, 0, 0}, {kStarSize, kStarSize});
    star->SetActive(false);
    stars.stars.emplace_back(star);
  }
  MakeLabel(world, *button, "Customers",
            MsgN("{0} customer", "{0} customers", static_cast<unsigned long>(level.totalCustomersInLevel),
                 level.totalCustomersInLevel),
            {0, kCustomersBelow, 0}, {250, 40}, 30);
  AtLargeText(button->FindChild("Customers"), {kLargeCellWidth - 10, LargeLines(30, 1)});
  return button;
}

// Fills the screen's Prism, hints, LoadingBaar and LoadingPanel. Prism, the pizza here, is a
// different field from prism, the title ribbon's fill.
void BuildLoadingPanel(World& world, Element& root, UILevelSelection& screen) {
  Element* panel = MakeScreenRoot(world, root, "LoadingPanel");
  MakeBackdrop(world, *panel, "BlackBG");  // once a level is loading nothing else can start
  // At large text the hints take two lines of the whole width.
  Element* dialog = AtLargeText(MakePicture(world, *panel, "Dialog", "panel", {0, 0, 0}, {1140, 760}), {1760, 760});
  MakeLabel(world, *dialog, "Heading", Msg("Get ready!"), {0, -290, 0}, {900, 90}, 64);

  // A pizza that completes itself slice by slice over its faint outline.
  Element* slot = MakePicture(world, *dialog, "PizzaSlot", "pizza_Paproni_baked", {0, -100, 0}, {240, 240});
  slot->GetComponent<Image>()->setColor(Color::FromHex(0xffffff, 0.25f));
  screen.Prism.reset(
      MakeFill(world, *slot, "Prism", "pizza_Paproni_baked", {0, 0, 0}, {240, 240}, FillMethod::Radial360));

  Element* hints = world.CreateElement("Hints", dialog);
  hints->setLocalPosition({0, 100, 0});
  // The hints share one position, so they would overprint each other if two were shown together.
  // All start hidden, in the order of kLoadingHints.
  for (std::size_t i = 0; i < kLoadingHints.size(); ++i) {
    Element* hint =
        MakeLabel(world, *hints, "Hint" + std::to_string(i), Msg(kLoadingHints[i]), {0, 0, 0}, {960, 110}, 40);
    AtLargeText(hint, {1600, LargeLines(40, 2)});
    hint->SetActive(false);
    screen.hints.emplace_back(hint);
  }

  Element* frame = MakePicture(world, *dialog, "LoadingBarFrame", "loading_bar_frame", {0, 250, 0}, {800, 64});
  screen.LoadingBaar.reset(MakeFill(world, *frame, "LoadingBaar", "loading_bar_fill", {0, 0, 0}, {800, 64}));

  panel->SetActive(false);
  screen.LoadingPanel.reset(panel);
}

}  // namespace

Element* BuildLevelList(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "LevelSelection");
  auto& screen = root->AddComponent<UILevelSelection>();
  // Taken from the curve, as the grid below is, so the count and the buttons cannot differ.
  screen.totalLevels = static_cast<int32_t>(kLevelCurve.size());
  screen.HighlightedSprite = "button_round_green";
  screen.simpleSprite = "button_round_green";

  MakePicture(world, *root, "Background", "demo_background", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  // Clear of the bottom banner (100 high).
  AtLargeText(MakePicture(world, *root, "Panel", "panel", {0, 10, 0}, {1500, 840}), kLargePanel);

  // The heading ribbon fills in colour over its faint outline.
  Element* ribbon = MakePicture(world, *root, "TitleRibbon", "ribbon", {0, -345, 0}, {1000, 160});
  ribbon->GetComponent<Image>()->setColor(Color::FromHex(0xffffff, 0.35f));
  screen.prism.reset(MakeFill(world, *ribbon, "Prism", "ribbon", {0, 0, 0}, {1000, 160}));
  Element* title = MakeLabel(world, *ribbon, "Title", Msg("Choose a level"), {0, -10, 0}, {760, 80}, 60, kCream);
  title->GetComponent<Text>()->setOutline(4);

  Element* back = MakeButton(world, *root, "Back", "button_round_blue", "", {-840, -440, 0}, {128, 128},
                             WeakCall(static_cast<BaseMenu*>(&screen), &BaseMenu::ExitBtnFun));
  MakePicture(world, *back, "Icon", "icon_back", {}, {96, 96});
  // Keeps its size at large text and changes only its height on the screen.
  AtLargeText(back, back->size(), {-840, kLargeTopRowY, 0});

  Element* coins = MakeSavedCoins(world, *root, {760, -440, 0});
  AtLargeText(coins, coins->size(), {760, kLargeTopRowY, 0});

  Element* levels = world.CreateElement("Levels", root);
  screen.levelsSelection.reset(levels);
  for (std::size_t i = 0; i < kLevelCurve.size(); ++i) {
    // Column 0 lands at (0 - 2) * 260 = -520 and column 4 at 520, so the grid is centred.
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCellWidth;
    // The division is between whole numbers and gives the row: index 7 is in row 1, at y 185. A
    // third row would be centred at 505, below the normal panel's lower edge at 430.
    const float y = kRowOne + static_cast<float>(i / kColumns) * kRowHeight;
    Element* button = BuildLevelButton(world, *levels, screen, kLevelCurve[i], {x, y, 0});
    // The same columns at 360 apart: -720 to 720, and with half a cell more 900, inside the large
    // panel's 940.
    const float largeX = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kLargeCellWidth;
    AtLargeText(button, button->size(), {largeX, y, 0});
  }

  // Lies over the customer labels of the first row, which are centred at -135 + 160 = 25.
  Element* note = MakePicture(world, *root, "LockedNote", "hud_plate", {0, 30, 0}, {900, 110});
  screen.lockedNoteText.reset(MakeLabel(world, *note, "Text", "", {0, 0, 0}, {840, 80}, 48)->GetComponent<Text>());
  note->GetComponent<Image>()->setRaycastTarget(false);  // the buttons beneath still take taps
  note->SetActive(false);
  screen.lockedNote.reset(note);

  BuildLoadingPanel(world, *root, screen);
  return root;
}

}  // namespace ovr::screens
