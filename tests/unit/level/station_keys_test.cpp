// The kitchen's keys: every default distinct and free to use, moves from the
// settings taken unless they clash, and every bound station found in a level.
#include "content/level/station_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/key_target.h"
#include "platform/world.h"
#include "unit/support/game_fixture.h"
#include "unit/support/outcome_check.h"

namespace ovr {
namespace {

using levelcontent::ResolveStationKeys;
using levelcontent::StationKeys;

// The position found here also indexes the list from ResolveStationKeys. An unknown station
// records a failure and returns 0, so the caller still has a usable index.
std::size_t IndexOf(std::string_view station) {
  for (std::size_t i = 0; i < StationKeys().size(); ++i)
    if (StationKeys()[i].station == station) return i;
  ADD_FAILURE() << "no station " << station;
  return 0;
}

TEST(StationKeys, DefaultsAreDistinctKeysNoneReserved) {
  std::set<KeyCode> seen;
  for (const auto& s : StationKeys()) {
    SCOPED_TRACE(std::string(s.station));
    const auto code = KeyByName(s.key);
    // Has to be an ASSERT, because the lines below dereference the code.
    ASSERT_TRUE(code.has_value());
    EXPECT_FALSE(IsReservedKey(*code));
    EXPECT_TRUE(seen.insert(*code).second) << "two stations share " << s.key;
  }
}

TEST(StationKeys, MovesAreTakenUnlessTheyClash) {
  // Each move names a station and its new key; expected lists only the stations worth checking,
  // and warnings counts the refused moves.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> moves;
    std::vector<std::pair<const char*, const char*>> expected;  // station, key
    int warnings;
  };
  // Without moves table has Q, oven1 W and oven2 E. The swap shows that a key counts as taken only
  // if its owner keeps it. When both ovens ask for U, oven1 falls back to W and oven2 gets U, with
  // one warning.
  const Case cases[] = {
      {"a free key", {{"oven1", "U"}}, {{"oven1", "U"}, {"table", "Q"}}, 0},
      {"onto another station's key", {{"oven1", "Q"}}, {{"oven1", "W"}, {"table", "Q"}}, 1},
      {"two stations swap", {{"oven1", "E"}, {"oven2", "W"}}, {{"oven1", "E"}, {"oven2", "W"}}, 0},
      {"two moves onto one key: the first keeps its own",
       {{"oven1", "U"}, {"oven2", "U"}},
       {{"oven1", "W"}, {"oven2", "U"}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps one case's saved moves out of the next.
    World w;
    w.log().SetEcho(false);
    for (const auto& [station, key] : c.moves)
      ASSERT_TRUE(test::Done(w.settings().Set(std::string("key.") + station, key)));
    const std::vector<KeyCode> keys = ResolveStationKeys(w);
    for (const auto& [station, key] : c.expected) EXPECT_EQ(keys[IndexOf(station)], *KeyByName(key)) << station;
    int warnings = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this counts
    // lines that begin with the warning tag.
    for (const auto& line : w.log().TakeRecent()) warnings += line.rfind("[warning]", 0) == 0;
    EXPECT_EQ(warnings, c.warnings);
  }
}

struct StationKeysInLevel : testing_util::GameFixture {};

TEST_F(StationKeysInLevel, EveryStationOfTheKitchenCarriesItsKey) {
  PastSplash();
  Tap("Root/MainMenu/Play");
  CloseAd();
  Tap("Root/LevelSelection/Levels/Level1");
  CloseAd();
  // Waits at most 600 frames for the level to appear; the ASSERT after it turns a timeout into a
  // failure.
  for (int i = 0; i < 600 && !Shown("Root/Gameplay"); ++i) world->Step(kFrame);
  ASSERT_TRUE(Shown("Root/Gameplay"));
  for (const auto& s : StationKeys()) {
    SCOPED_TRACE(std::string(s.path));
    Element* e = At("Root/Gameplay/Kitchen/" + std::string(s.path));
    ASSERT_NE(e, nullptr);
    auto* target = e->GetComponent<KeyTarget>();
    ASSERT_NE(target, nullptr);
    // No key was moved in this run, so each station must carry its default.
    EXPECT_EQ(target->key, *KeyByName(s.key));
  }
}

}  // namespace
}  // namespace ovr
