// A window session's keys in playback: a station's key and the focus keys
// reach the game as they did when the player pressed them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replay/session_input.h"
#include "platform/key_target.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::replay {
namespace {

TEST(SessionKeys, StationAndFocusKeysAreAppliedByName) {
  World w;
  std::vector<std::string> clicks;
  auto button = [&](const std::string& name, float x) {
    Element* e = w.CreateElement(name);
    e->setLocalPosition({x, 500, 0});
    e->setSize({150, 100});
    e->AddComponent<SpriteRenderer>();
    e->AddComponent<Button>().AddListener([&clicks, name] { clicks.push_back(name); });
    return e;
  };
  button("Oven", 300)->AddComponent<KeyTarget>().key = *KeyByName("W");
  button("Place", 700);
  SessionInput input(w, {});
  InputEvent key;
  key.kind = InputKind::Key;
  for (const char* name : {"W", "Tab", "Shift+Tab", "Return", "F11", "Nonsense"}) {
    key.key = name;
    input.Apply(key);
  }
  // Tab starts the focus on the first button; Shift+Tab steps back round to the last.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Oven", "Place"}));
}

}  // namespace
}  // namespace ovr::replay
