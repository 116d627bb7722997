// The settings: the screen of the stack from the start screen and the panel
// over the pause dialog, the back key in both, rows saved at once, reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/saved_keys.h"
#include "core/settings_panel.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "tests/unit/support/game_fixture.h"
#include "unit/support/outcome_check.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

using testing_util::GameFixture;

// Works the settings through their own buttons and the back key, and compares three views of each
// change: the text in the row, the value the settings hold and the file on disk. Every test opens
// the screen from the start screen, and most of the paths hang off the main page named here. Ads
// are the exception to the three agreeing, because the row and the file take the new choice while
// the running game keeps its old one. The reset test goes on to the level list, to see that the
// cleared progress is what the player meets.
constexpr const char* kMain = "Root/Settings/SettingsPanel/Frame/Main";

struct SettingsScreenTest : GameFixture {
  void SetUp() override {
    PastSplash();
    AdShows();
  }
  std::string Value(const std::string& row) {
    Element* e = At(std::string(kMain) + "/" + row + "/Value");
    if (Element* label = e ? e->FindChild("Label") : nullptr) e = label;
    return e ? e->GetComponent<Text>()->text() : "<none>";
  }
};

TEST_F(SettingsScreenTest, TheGearOpensAScreenOverTheStartScreenAndBackClosesPagesFirst) {
  Tap("Root/MainMenu/SettingsButton");
  EXPECT_EQ(Stack(), "MainMenu > Settings");
  EXPECT_EQ(At("Root/MainMenu"), nullptr) << "the start screen is hidden, so its back-key poll cannot run";

  Tap(std::string(kMain) + "/HowToPlay");
  EXPECT_TRUE(Shown("Root/Settings/SettingsPanel/Frame/HowToPlay"));
  // Each press of back undoes one layer only: here the page, later the reset question, and last
  // the screen itself.
  BackKey();
  EXPECT_TRUE(Shown(kMain)) << "back closes the page first";
  EXPECT_EQ(Stack(), "MainMenu > Settings");

  Tap(std::string(kMain) + "/ResetProgress");
  EXPECT_TRUE(Shown("Root/Settings/SettingsPanel/ResetConfirm"));
  BackKey();
  EXPECT_FALSE(Shown("Root/Settings/SettingsPanel/ResetConfirm")) << "back answers no";

  // With no page and no question open, the same key now closes the whole screen.
  BackKey();
  EXPECT_EQ(Stack(), "MainMenu");
  EXPECT_TRUE(Shown("Root/MainMenu"));
  EXPECT_FALSE(Shown("Root/MainMenu/ExitDialog"))
      << "the key that closed the settings does not reach the new start screen";
}

// At large text How to play holds half its lines at a time: the keyboard
// turns the page, back still closes it, and it opens again on its first
// half. A change to normal text while it is open shows every line.
TEST_F(SettingsScreenTest, AtLargeTextHowToPlayTurnsOverToItsSecondHalf) {
  // Set before the screen opens, so the page is first shown at large text; the change while it is
  // open comes at the end.
  ASSERT_TRUE(test::Done(world->settings().Set(std::string(setting::kTextSize), "large")));
  Tap("Root/MainMenu/SettingsButton");
  const std::string page = "Root/Settings/SettingsPanel/Frame/HowToPlay";
  // Samples the first and the last line of each half and both page buttons, and joins the names of
  // those shown. One comparison then also catches a line or a button that should be hidden.
  auto half = [&] {
    std::string shown;
    for (const char* e : {"Line0", "Line4", "Line5", "Line8", "NextPage", "PreviousPage"})
      if (Shown(page + "/" + e)) shown += std::string(shown.empty() ? "" : " ") + e;
    return shown;
  };
  Tap(std::string(kMain) + "/HowToPlay");
  EXPECT_EQ(half(), "Line0 Line4 NextPage");

  // Tab to the Next button and press it with Return.
  Input& input = world->input();
  // The limit of 8 presses makes a button that Tab cannot reach fail at the check below instead of
  // looping for ever.
  for (int i = 0; i < 8 && input.focus().focused() != At(page + "/NextPage"); ++i) input.PressKey(key::kTab);
  ASSERT_EQ(input.focus().focused(), At(page + "/NextPage"));
  input.PressKey(key::kReturn);
  world->Settle();
  EXPECT_EQ(half(), "Line5 Line8 PreviousPage");
  Tap(page + "/PreviousPage");
  EXPECT_EQ(half(), "Line0 Line4 NextPage");
  // Goes to the second half again, so that back is tried from there and the reopening has
  // something to reset.
  Tap(page + "/NextPage");

  BackKey();
  EXPECT_TRUE(Shown(kMain)) << "back closes the page on either half";
  Tap(std::string(kMain) + "/HowToPlay");
  EXPECT_EQ(half(), "Line0 Line4 NextPage") << "it opens on its first half";

  ASSERT_TRUE(test::Done(world->settings().Set(std::string(setting::kTextSize), "normal")));
  // The open page follows the new size once frames have run; with every line shown, both page
  // buttons are gone.
  Frames(0.1);
  EXPECT_EQ(half(), "Line0 Line4 Line5 Line8");
}

TEST_F(SettingsScreenTest, RowsStepAndCycleTheirValues) {
  Tap("Root/MainMenu/SettingsButton");
  struct Case {
    const char* row;
    const char* button;
    int presses;
    const char* setting;
    const char* shown;
  };
  // The order matters, because each case starts from what the one before left. Music goes from 100
  // down three steps of 10 to 70, then five steps up would make 120 and stop at 100. Text size
  // goes to large and, with the next press, back to normal.
  const Case cases[] = {
      {"music_volume", "Down", 3, "70", "70"},     {"music_volume", "Up", 5, "100", "100"},        // stops at 100
      {"sound_volume", "Down", 11, "0", "0"},                                                      // stops at 0
      {"text_size", "Value", 1, "large", "Large"}, {"text_size", "Value", 1, "normal", "Normal"},  // wraps round
      {"key_hints", "Value", 1, "on", "On"},       {"reduce_motion", "Value", 1, "on", "On"},
      {"fullscreen", "Value", 1, "on", "On"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.button);
    for (int i = 0; i < c.presses; ++i) Tap(std::string(kMain) + "/" + c.row + "/" + c.button);
    // The row's name is also the name of its setting, so one string serves for both the path and
    // the lookup.
    EXPECT_EQ(world->settings().Get(c.row), c.setting);
    EXPECT_EQ(Value(c.row), c.shown);
  }
  // Ads are chosen at launch: the row shows the next launch's choice, the run keeps its own.
  Tap(std::string(kMain) + "/ads/Value");
  // Only the row changes; the lookup below still gives the value this run was launched with.
  EXPECT_EQ(Value("ads"), "Off");
  EXPECT_EQ(world->settings().Get(setting::kAds), "simulated");
  // A change made elsewhere (the driver, F11) shows at the next frame.
  ASSERT_TRUE(test::Done(world->settings().Set(setting::kMusicVolume, "35")));
  Frames(0.02);
  EXPECT_EQ(Value("music_volume"), "35");
  // From 35 the button goes to the next multiple of 10, which is 40, and not to 45.
  Tap(std::string(kMain) + "/music_volume/Up");
  EXPECT_EQ(world->settings().Get(setting::kMusicVolume), "40") << "back onto the steps of 10";
}

TEST_F(SettingsScreenTest, EachChangeIsWrittenToTheFileAtOnce) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.ini";
  {
    // The block around the stream closes it, so the text is on disk before the settings are
    // pointed at the file.
    std::ofstream out(file);
    out << "# kept\nad_fill = 0.5\n";
  }
  world->settings().SetFile(file);
  Tap("Root/MainMenu/SettingsButton");
  Tap(std::string(kMain) + "/sound_volume/Down");
  Tap(std::string(kMain) + "/ads/Value");
  // Read while the game is still running, with no step that saves or closes in between: each tap
  // must have written by itself.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The comment and the existing line stay as they were, and changed settings are added below in
  // the order of the taps. One step down from 100 gives 90, and the ads line holds the choice for
  // the next launch.
  EXPECT_EQ(text, "# kept\nad_fill = 0.5\nsound_volume = 90\nads = off\n");
}

TEST_F(SettingsScreenTest, ResetProgressKeepsOnlyTheConsentAndTermsAndTheLevelListShowsIt) {
  keys::unlockedLevels.Set(*store, 5);
  keys::TotalCoins.Set(*store, 900);
  keys::CheeseUpgrade.Set(*store, 1);
  store->SetInt("SomeHintSeen", 1);  // a key of another feature
  // Compared with its own earlier value after the reset, so the test does not depend on which
  // answer the fixture gave.
  const int32_t consent = keys::userConsent.Get(*store);
  // Without this the check after the reset could not tell a kept key from one that was never
  // there.
  ASSERT_TRUE(keys::TermsShown.Exists(*store));

  Tap("Root/MainMenu/SettingsButton");
  Tap(std::string(kMain) + "/ResetProgress");
  Tap("Root/Settings/SettingsPanel/ResetConfirm/Dialog/No");
  EXPECT_EQ(keys::unlockedLevels.Get(*store), 5) << "no keeps everything";
  Tap(std::string(kMain) + "/ResetProgress");
  Tap("Root/Settings/SettingsPanel/ResetConfirm/Dialog/Yes");

  EXPECT_FALSE(keys::unlockedLevels.Exists(*store));
  EXPECT_FALSE(keys::TotalCoins.Exists(*store));
  EXPECT_FALSE(keys::CheeseUpgrade.Exists(*store));
  // A key the settings know nothing about goes too, so the reset cannot be a list of known
  // progress keys to delete.
  EXPECT_FALSE(store->HasKey("SomeHintSeen"));
  EXPECT_EQ(keys::RecipeRange.Get(*store), 3) << "a fresh install's first values are back";
  EXPECT_EQ(keys::userConsent.Get(*store), consent);
  EXPECT_TRUE(keys::TermsShown.Exists(*store));
  EXPECT_TRUE(Shown(std::string(kMain) + "/ResetDone"));

  BackKey();
  // Opens a new list after the reset. Five levels were unlocked before, so a lock on level 2 shows
  // that the list reads the cleared progress.
  Tap("Root/MainMenu/Play");
  CloseAd();
  EXPECT_FALSE(Shown("Root/LevelSelection/Levels/Level1/Lock"));
  EXPECT_TRUE(Shown("Root/LevelSelection/Levels/Level2/Lock"));
}

}  // namespace
}  // namespace ovr
