#include "content/screens/settings_screen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/screens/split_page.h"
#include "content/screens/widgets.h"
#include "core/settings_panel.h"
#include "frontend/settings_screen.h"
#include "platform/key_target.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "platform/weak_call.h"

namespace ovr::screens {

namespace {

// The panel stands a little above the canvas's centre and ends above the
// banner strip along the canvas's foot (90 high), so the banner never covers
// its lower frame. Its content keeps inside the cream inner panel: the rim
// takes 3% of the width each side, 4.5% of the height above, and the line
// along its foot stands 9% of the height above the panel's lower edge.
// The panel's size and place and its grid of rows, at one text size.
struct PanelGrid {
  Vec2 panelSize;
  Vec3 panelPos;
  float rowGap;
  float firstRowY;
  float columnX[2];
  float bottomRowY;  // How to play, Credits, Reset progress
  Vec3 Row(int column, int line) const { return {columnX[column], firstRowY + rowGap * static_cast<float>(line), 0}; }
};

constexpr PanelGrid kNormal{{1800, 950}, {0, -45, 0}, 110, -250, {-420, 440}, 298};
constexpr int kCaptionFont = 40;
constexpr float kTitleY = -385;

// At large text the panel takes nearly the whole canvas above the banner: the
// rows are wider, a choice's caption may take two lines and its value button
// is wider; the note under the ads row takes two lines.
constexpr PanelGrid kLarge{{1880, 960}, {0, -48, 0}, 106, -276, {-433, 433}, 268};
constexpr float kLargeRowWidth = 860;
constexpr float kLargeCaptionWidth = 445;  // its height: two lines
constexpr Vec2 kLargeValue{400, 100};
// The language row's caption is short in every language and its values long
// ("Português (Brasil)"): the value takes more of the row.
constexpr float kLargeLanguageCaption = 280;
constexpr float kLargeLanguageValue = 575;

struct RowDef {
  std::string_view key;
  const char* caption;
  int column;
  int line;
};

// The rows, in reading order within each column.
constexpr RowDef kRows[] = {
    {setting::kMusicVolume, N_("Music"), 0, 0},      {setting::kSoundVolume, N_("Sound"), 0, 1},
    {setting::kFullscreen, N_("Full screen"), 0, 2}, {setting::kTextSize, N_("Text size"), 0, 3},
    {setting::kRecord, N_("Recording"), 0, 4},       {setting::kReduceMotion, N_("Reduce motion"), 1, 0},
    {setting::kKeyHints, N_("Key hints"), 1, 1},     {setting::kAds, N_("Ads"), 1, 3},
};

// The row element named after its setting, with its caption on the left.
Element* MakeRow(World& world, Element& page, const RowDef& def) {
  Element* row = world.CreateElement(std::string(def.key), &page);
  row->setLocalPosition(kNormal.Row(def.column, def.line));
  row->setSize({860, 110});
  AtLargeText(row, {kLargeRowWidth, 110}, kLarge.Row(def.column, def.line));
  MakeLabel(world, *row, "Caption", Msg(def.caption), {-230, 0, 0}, {380, 60}, kCaptionFont)
      ->GetComponent<Text>()
      ->setAlign(TextAlign::Left);
  return row;
}

// A volume: down and up buttons either side of a bar that holds the number.
void MakeVolumeRow(World& world, Element& page, SettingsPanel& panel, const RowDef& def) {
  Element* row = MakeRow(world, page, def);
  // Its caption starts where the choices' captions do.
  Element* caption = row->FindChild("Caption");
  AtLargeText(caption, caption->size(), {-kLargeRowWidth / 2 + caption->size().x / 2, 0, 0});
  const std::string key(def.key);
  Handle<SettingsPanel> p(&panel);
  MakeButton(world, *row, "Down", "button_blue", "-", {20, 0, 0}, {100, 100}, [p, key] {
    if (SettingsPanel* s = p.get()) s->Change(key, -1);
  });
  MakePicture(world, *row, "Frame", "bar_frame", {190, 0, 0}, {200, 48});
  Image* bar = MakeFill(world, *row, "Bar", "bar_fill_green", {190, 0, 0}, {182, 30});
  Element* value = MakeLabel(world, *row, "Value", "100", {190, 0, 0}, {180, 44}, 34, kCream);
  value->GetComponent<Text>()->setOutline(3);
  MakeButton(world, *row, "Up", "button_blue", "+", {360, 0, 0}, {100, 100}, [p, key] {
    if (SettingsPanel* s = p.get()) s->Change(key, +1);
  });
  panel.rows.push_back({key, Handle<Text>(value->GetComponent<Text>()), Handle<Image>(bar)});
}

// A choice: one button naming the value; each press moves to the next value.
void MakeChoiceRow(World& world, Element& page, SettingsPanel& panel, const RowDef& def) {
  Element* row = MakeRow(world, page, def);
  const std::string key(def.key);
  Handle<SettingsPanel> p(&panel);
  Element* value = MakeButton(world, *row, "Value", "button_blue", " ", {250, 0, 0}, {300, 100}, [p, key] {
    if (SettingsPanel* s = p.get()) s->Change(key, +1);
  });
  const float left = -kLargeRowWidth / 2, right = kLargeRowWidth / 2;
  const float caption = def.key == setting::kLanguage ? kLargeLanguageCaption : kLargeCaptionWidth;
  const float valueWidth = def.key == setting::kLanguage ? kLargeLanguageValue : kLargeValue.x;
  AtLargeText(row->FindChild("Caption"), {caption, LargeLines(kCaptionFont, 2)}, {left + caption / 2, 0, 0});
  ButtonAtLargeText(value, {valueWidth, kLargeValue.y}, {right - 5 - valueWidth / 2, 0, 0});
  panel.rows.push_back({key, Handle<Text>(value->FindChild("Label")->GetComponent<Text>()), {}});
}

// A page over the main one: a title, lines of text, and a back button. With
// `splitAt`, the lines from that one on make a second page at large text.
Element* MakePage(World& world, Element& panelRoot, SettingsPanel& panel, const char* name, const char* title,
                  std::initializer_list<const char*> lines, std::size_t splitAt = 0) {
  Element* page = world.CreateElement(name, &panelRoot);
  page->setSize(kNormal.panelSize);
  AtLargeText(page, kLarge.panelSize);
  AtLargeText(MakeLabel(world, *page, "Title", Msg(title), {0, kTitleY, 0}, {900, 80}, 60), {900, LargeLines(60, 1)},
              {0, -378, 0});
  // Room for two lines each, closer together on a page of many lines, so
  // the last stays clear of the Back button.
  const float gaps = static_cast<float>(std::max<std::size_t>(lines.size(), 2) - 1);
  const float step = std::min(86.0f, 550.0f / gaps);
  // At large text the lines take the larger panel's width and its height
  // down to the rim, the Back button moved up beside the title: two lines
  // each, three for the last.
  const std::size_t half = splitAt > 0 ? std::max(splitAt, lines.size() - splitAt) : lines.size();
  const float largeGaps = static_cast<float>(std::max<std::size_t>(half, 2) - 1);
  constexpr float kLargeTop = -270;
  const float largeStep = std::min(110.0f, 540.0f / largeGaps);
  const Vec2 largeLine{kLarge.panelSize.x - 170, std::min(largeStep, LargeLines(30, 2))};
  float y = -305, largeY = kLargeTop;
  int i = 0;
  std::vector<Handle<Element>> made;
  for (const char* line : lines) {
    Element* label = MakeLabel(world, *page, "Line" + std::to_string(i++), Msg(line), {0, y, 0}, {1640, 80}, 30);
    label->GetComponent<Text>()->setAlign(TextAlign::Left);
    made.emplace_back(label);
    if (splitAt > 0 && static_cast<std::size_t>(i) == splitAt + 1) largeY = kLargeTop;
    if (i == static_cast<int>(lines.size())) {
      const float h = LargeLines(30, 3);  // its top where the others' would be
      AtLargeText(label, {largeLine.x, h}, {0, largeY - largeLine.y / 2 + h / 2, 0});
    } else {
      AtLargeText(label, largeLine, {0, largeY, 0});
    }
    y += step;
    largeY += largeStep;
  }
  ButtonAtLargeText(MakeButton(world, *page, "Back", "button_green", Msg("Back"), {0, 335, 0}, {320, 110},
                               WeakCall(&panel, &SettingsPanel::ShowMain)),
                    {280, 100}, {-715, -378, 0})
      ->AddComponent<FocusFirst>();
  if (splitAt > 0) {
    auto& split = page->AddComponent<SplitPage>();
    split.lines = std::move(made);
    split.firstOfSecond = splitAt;
    Handle<SplitPage> sp(&split);
    split.next.reset(MakeButton(world, *page, "NextPage", "button_blue", ">", {700, 340, 0}, {180, 100}, [sp] {
      if (SplitPage* s = sp.get()) s->ShowSecond();
    }));
    split.previous.reset(MakeButton(world, *page, "PreviousPage", "button_blue", "<", {-700, 340, 0}, {180, 100}, [sp] {
      if (SplitPage* s = sp.get()) s->ShowFirst();
    }));
  }
  page->SetActive(false);
  return page;
}

void BuildResetRow(World& world, Element& root, Element& mainPage, SettingsPanel& panel) {
  // At large text the caption may take two lines ("Fortschritt zurücksetzen").
  ButtonAtLargeText(MakeButton(world, mainPage, "ResetProgress", "button_red", Msg("Reset progress"),
                               {560, kNormal.bottomRowY, 0}, {420, 110}, WeakCall(&panel, &SettingsPanel::AskReset)),
                    {590, 160}, {558, kLarge.bottomRowY, 0});
  Element* done =
      MakeLabel(world, mainPage, "ResetDone", Msg("Progress reset: every level but the first is locked again"),
                {0, 372, 0}, {1400, 44}, 26);
  // One line under the bottom row, above the panel's foot: at large text as
  // wide as the inner panel.
  AtLargeText(done, {1720, done->size().y}, {0, 372, 0});
  done->SetActive(false);
  panel.resetDone.reset(done->GetComponent<Text>());

  Element* confirm = world.CreateElement("ResetConfirm", &root);
  MakeBackdrop(world, *confirm, "BG");
  // At large text the question is larger, each of its texts on up to two lines.
  Element* dialog =
      AtLargeText(MakePicture(world, *confirm, "Dialog", "panel_small", {0, 0, 0}, {1000, 600}), {1500, 900});
  constexpr float kLargeWidth = 1300;
  AtLargeText(MakeLabel(world, *dialog, "Message", Msg("Reset all progress?"), {0, -170, 0}, {900, 80}, 60),
              {kLargeWidth, LargeLines(60, 2)}, {0, -280, 0});
  AtLargeText(MakeLabel(world, *dialog, "Detail", Msg("Levels, stars, coins and upgrades go back to a new game."),
                        {0, -80, 0}, {900, 44}, 30),
              {kLargeWidth, LargeLines(30, 2)}, {0, -120, 0});
  AtLargeText(MakeLabel(world, *dialog, "Detail2", Msg("Recordings of past games and crash reports are removed."),
                        {0, -30, 0}, {900, 44}, 30),
              {kLargeWidth, LargeLines(30, 2)}, {0, -10, 0});
  AtLargeText(MakeLabel(world, *dialog, "Detail3", Msg("Your settings and your privacy choice stay."), {0, 20, 0},
                        {900, 44}, 30),
              {kLargeWidth, LargeLines(30, 2)}, {0, 100, 0});
  // No first: the safe answer is the one the focus starts on.
  ButtonAtLargeText(MakeButton(world, *dialog, "No", "button_green", Msg("No"), {-200, 150, 0}, {320, 130},
                               WeakCall(&panel, &SettingsPanel::OnResetNo)),
                    {560, 130}, {-380, 280, 0})
      ->AddComponent<FocusFirst>();
  ButtonAtLargeText(MakeButton(world, *dialog, "Yes", "button_red", Msg("Yes, reset"), {200, 150, 0}, {320, 130},
                               WeakCall(&panel, &SettingsPanel::OnResetYes)),
                    {680, 130}, {330, 280, 0});
  confirm->SetActive(false);
  panel.resetConfirm.reset(confirm);
}

}  // namespace

SettingsPanel& BuildSettingsPanel(World& world, Element& parent, ResetRow reset) {
  Element* root = world.CreateElement("SettingsPanel", &parent);
  root->setSize({kCanvasWidth, kCanvasHeight});
  auto& panel = root->AddComponent<SettingsPanel>();
  MakeBackdrop(world, *root, "BlackBG");
  Element* frame = AtLargeText(MakePicture(world, *root, "Frame", "panel", kNormal.panelPos, kNormal.panelSize),
                               kLarge.panelSize, kLarge.panelPos);

  Element* main = world.CreateElement("Main", frame);
  main->setSize(kNormal.panelSize);
  AtLargeText(main, kLarge.panelSize);
  AtLargeText(MakeLabel(world, *main, "Title", Msg("Settings"), {0, kTitleY, 0}, {900, 80}, 64),
              {900, LargeLines(64, 1)}, {0, -382, 0});
  for (const RowDef& def : kRows) {
    if (def.key == setting::kMusicVolume || def.key == setting::kSoundVolume)
      MakeVolumeRow(world, *main, panel, def);
    else
      MakeChoiceRow(world, *main, panel, def);
  }
  // The language row: each press moves to the next language, each named in
  // its own words.
  MakeChoiceRow(world, *main, panel, {setting::kLanguage, N_("Language"), 1, 2});
  AtLargeText(MakeLabel(world, *main, "AdsNote", Msg("Built-in test ads. A change applies at the next launch."),
                        {kNormal.columnX[1] - 15, kNormal.firstRowY + kNormal.rowGap * 3 + 72, 0}, {836, 40}, 28),
              {kLargeRowWidth, LargeLines(28, 2)}, {kLarge.columnX[1], kLarge.firstRowY + kLarge.rowGap * 3 + 96, 0});

  // At large text the three buttons of the bottom row take the inner
  // panel's width between them.
  ButtonAtLargeText(
      MakeButton(world, *main, "HowToPlay", "button_orange", Msg("How to play"), {-560, kNormal.bottomRowY, 0},
                 {400, 110}, WeakCall(&panel, &SettingsPanel::ShowHowToPlay)),
      {560, 110}, {-583, kLarge.bottomRowY, 0});
  ButtonAtLargeText(MakeButton(world, *main, "Credits", "button_orange", Msg("Credits"), {-100, kNormal.bottomRowY, 0},
                               {360, 110}, WeakCall(&panel, &SettingsPanel::ShowCredits)),
                    {520, 110}, {-23, kLarge.bottomRowY, 0});
  Element* close = MakeButton(world, *frame, "Close", "button_round_blue", "", {820, -395, 0}, {128, 128},
                              WeakCall(&panel, &SettingsPanel::Back));
  AtLargeText(close, close->size(), {860, -400, 0});  // the larger panel's corner
  close->AddComponent<FocusFirst>();
  MakePicture(world, *frame->FindChild("Close"), "Icon", "icon_close", {}, {96, 96});
  panel.mainPage.reset(main);

  panel.howToPlayPage.reset(MakePage(
      world, *frame, panel, "HowToPlay", N_("How to play"),
      {N_("Build each pizza on the table: Dough, then Cheese, then Leaves, then the topping the order shows."),
       N_("Tap the pizza to put it in a free oven; tap the oven when it is baked, then the pizza to a serving place."),
       N_("Tap a served item to hand it to the customer who asked for it. Burnt food goes in the dustbin."),
       N_("The grill cooks patties for burgers; the machines fill drinks; drawers hold soup and chicken legs."),
       N_("Keyboard: Tab, Shift+Tab and the arrows move the focus ring; Return or Space presses; Escape is back."),
       N_("In a level the digit row holds the ingredients and letters hold the ovens, places, machines and bin."),
       N_("Turn on Key hints to see each station's key; change keys in settings.ini (key.<station> = Q)."),
       N_("M mutes or unmutes; F11 switches full screen."),
       N_("Games in the window are recorded (taps, keys, timing) in the data folder's replays/, the last 20; a crash "
          "leaves a report in crashes/. Recording off stops it.")},
      5));
  panel.creditsPage.reset(
      MakePage(world, *frame, panel, "Credits", N_("Credits"),
               {N_("Oven Rush: game, art and sounds by its maintainers, as the project's history records them."),
                N_("All art is the project's own SVG; the sounds are synthesised by the game itself."),
                N_("Text in DejaVu Sans (Bitstream Vera licence, DejaVu changes in the public domain)."),
                N_("SDL2, SDL2_image and SDL2_ttf: zlib licence. FreeType: FreeType licence."),
                N_("SQLite: public domain. nlohmann/json: MIT licence."),
                N_("GoogleTest and Google Benchmark (tests only): BSD 3-clause licence.")}));

  if (reset == ResetRow::Shown) BuildResetRow(world, *root, *main, panel);
  return panel;
}

Element* BuildSettingsScreen(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "Settings");
  auto& screen = root->AddComponent<SettingsScreen>();
  MakePicture(world, *root, "Wall", "cafe_wall", {0, -290, 0}, {kCanvasWidth, 500});
  MakePicture(world, *root, "Floor", "kitchen_floor", {0, 250, 0}, {kCanvasWidth, 580});
  SettingsPanel& panel = BuildSettingsPanel(world, *root, ResetRow::Shown);
  screen.panel.reset(&panel);
  panel.onClose = WeakCall(&screen, &SettingsScreen::Close);
  return root;
}

}  // namespace ovr::screens
