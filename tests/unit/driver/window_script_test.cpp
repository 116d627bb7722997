// A driver script played on a world stepped from outside, as the window steps
// it: the way from the splash into a level, and the ways a script fails.
#include "app/driver/window_script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/driver/command_error.h"
#include "content/game_scenes.h"
#include "platform/world.h"

namespace ovr::driver {
namespace {

// Steps the world in frames of `frameSeconds` (the window's come unevenly:
// a long one now and then) until the script finishes, at most `limit` s.
void Play(World& world, WindowScript& script, double frameSeconds, double limit = 120) {
  // Begin runs the commands up to the first one that has to wait, so it must come before any step.
  // A short script can be finished right here.
  script.Begin();
  // Frames 3, 10, 17 and so on are 2.5 times as long, about 42 ms at 60 frames a second. The limit
  // ends the loop for a stuck script, and the caller's check of finished() then fails.
  for (int i = 0; !script.finished() && i * frameSeconds < limit; ++i)
    world.Step(i % 7 == 3 ? frameSeconds * 2.5 : frameSeconds);
}

TEST(WindowScript, PlaysTheWayIntoALevelAtAnyFrameRate) {
  // Most taps follow an until on the screen they need, so the script relies on no frame count. The
  // number that ends an until is its limit in seconds.
  constexpr const char* kWayIn = R"(# the player's way in
tap Splash/TermsPanel/Dialog/Yes
until AdCard/Close active true 25
tap AdCard/Close
until Root/MainMenu active true 5
store set unlockedLevels 3
tap Root/MainMenu/Play
until AdCard/Close active true 6
tap AdCard/Close
wait 1
frames 3
tap Root/LevelSelection/Levels/Level3
until AdCard/Close active true 6
tap AdCard/Close
until Root/Gameplay active true 6
)";
  for (double frame : {1.0 / 60, 1.0 / 24}) {
    SCOPED_TRACE(frame);
    World world;
    RegisterGameScenes(world);
    // The first command taps the splash at once, so the scene must be in place before the script
    // begins.
    world.Settle();
    WindowScript script(world, kWayIn);
    Play(world, script, frame);
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(script.status(), kExitOk) << script.error();
    Element* gameplay = world.Find("Root/Gameplay");
    ASSERT_NE(gameplay, nullptr);
    EXPECT_TRUE(gameplay->activeInScene());
  }
}

TEST(WindowScript, HoldsForRealTimeAndFramesAndTellsItsComments) {
  World world;
  world.Settle();
  WindowScript script(world, "# mark start\nwait 0.5\n  #   mark waited  \nframes 4\n#\n");
  std::vector<std::pair<std::string, int>> passed;
  int steps = 0;
  // The handler is set before Begin, which already reports the first comment, at step 0.
  script.SetCommentHandler([&](const std::string& text) { passed.emplace_back(text, steps); });
  script.Begin();
  while (!script.finished() && steps < 1000) {
    ++steps;
    world.Step(0.1);
  }
  // At 0.1 s a step, the wait of 0.5 s takes 5 steps and frames 4 takes 4 more. Comments are told
  // when the script reaches them, at 0, 5 and 9, without the sign and outer spaces; a bare sign
  // gives an empty text.
  EXPECT_EQ(steps, 5 + 4);
  EXPECT_EQ(script.status(), kExitOk);
  const std::vector<std::pair<std::string, int>> expected{{"mark start", 0}, {"mark waited", 5}, {"", 9}};
  EXPECT_EQ(passed, expected);
}

TEST(WindowScript, StopsAtTheFirstFailingLine) {
  struct Case {
    const char* script;
    int status;
    const char* error;
  } cases[] = {
      {"wait 0\nuntil Splash/TermsPanel active false 1\n", kExitFailed, "line 2: until: did not hold in time"},
      {"until No/Such/Thing active true 0.5\n", kExitFailed, "line 1: until: did not hold in time"},
      {"\n# a tap on nothing\ntap No/Such/Button\n", kExitFailed, "line 3: "},
      {"include other.ovs\n", kExitMalformed, "line 1: include is not available"},
      {"wait soon\n", kExitMalformed, "line 1: bad seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    World world;
    RegisterGameScenes(world);
    world.Settle();
    WindowScript script(world, c.script);
    Play(world, script, 1.0 / 60, 10);
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(script.status(), c.status);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(script.error().rfind(c.error, 0), 0u) << script.error();
  }
}

TEST(WindowScript, QuitEndsTheScriptAndTheBeatGoes) {
  World world;
  world.Settle();
  WindowScript script(world, "quit\ntap No/Such/Button\n");
  script.Begin();
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.status(), kExitOk);
  // The script's helper element is gone after one more frame, and with no timer left the time to
  // the next one is infinite.
  world.Step(1.0 / 60);
  EXPECT_EQ(world.Find("WindowScriptBeat"), nullptr);
  EXPECT_TRUE(std::isinf(world.SecondsUntilNextTimer())) << "nothing keeps the window stepping";
}

}  // namespace
}  // namespace ovr::driver
