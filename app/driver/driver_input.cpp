// Input commands: tap, click, drag, back, key.
#include <cctype>
#include <optional>
#include <string_view>

#include "app/driver/driver.h"
#include "app/driver/element_path.h"
#include "app/driver/script_line.h"
#include "app/pointer_input.h"
#include "core/sound_manager.h"
#include "platform/keys.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::driver {

Json Driver::Tap(ScriptLine& line) {
  const std::string path = line.Next("path");
  line.End();
  Element& e = Resolve(world_, path);
  const std::string where = "tap " + PathOf(world_, e) + ": ";
  if (!e.activeInScene()) Failed(where + "the element is not active in the scene");
  auto* button = e.GetComponent<Button>();
  if (!button) Failed(where + "the element has no button");
  if (!button->enabled()) Failed(where + "the button is not enabled");
  if (!button->interactable()) Failed(where + "the button is not interactable");
  if (!world_.input().Click(e)) Failed(where + "the button could not be clicked");
  world_.Settle();
  return Json::object();
}

Json Driver::Click(ScriptLine& line) {
  const float x = static_cast<float>(ParseNumber(line.Next("x"), "x"));
  const float y = static_cast<float>(ParseNumber(line.Next("y"), "y"));
  line.End();
  // Take the path before settling: the tap may destroy what it hit.
  Element* hit = world_.input().Tap(Vec2{x, y});
  Json answer{{"path", hit ? Json(PathOf(world_, *hit)) : Json(nullptr)}};
  world_.Settle();
  return answer;
}

namespace {
constexpr int kDragSteps = 8;  // pointer moves between the press and the release
}  // namespace

Json Driver::Drag(ScriptLine& line) {
  const std::string path = line.Next("path");
  const float x = static_cast<float>(ParseNumber(line.Next("x"), "x"));
  const float y = static_cast<float>(ParseNumber(line.Next("y"), "y"));
  line.End();
  Element& e = Resolve(world_, path);
  const std::string where = "drag " + PathOf(world_, e) + ": ";
  if (!e.activeInScene()) Failed(where + "the element is not active in the scene");
  // The pointer's own path: pressed on the element's centre as seen through
  // the camera, moved there in steps, let go.
  const Vec2 from = ScreenPointOf(world_, e);
  const Vec2 to{x, y};
  PointerInput pointer(world_);
  pointer.Press(from);
  for (int i = 1; i <= kDragSteps; ++i) {
    const float t = static_cast<float>(i) / kDragSteps;
    pointer.Move(Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  if (!pointer.dragging()) {
    pointer.Cancel();
    Failed(where + "nothing there follows drags (covered, or closer than the drag slop)");
  }
  pointer.Release(to);
  world_.Settle();
  return Json::object();
}

Json Driver::Back(ScriptLine& line) {
  line.End();
  // The back key is read by components polling it in their Update, and it
  // reads as pressed only during the step after the press: run one frame.
  world_.input().PressBack();
  StepFrame();
  return Clocks();
}

// key NAME: as the window hands a key to the game, then one frame.
Json Driver::Key(ScriptLine& line) {
  std::string name = line.Next("key name");
  line.End();
  KeyShift shift = KeyShift::Up;
  constexpr std::string_view kShift = "shift+";
  if (name.size() > kShift.size()) {
    std::string head = name.substr(0, kShift.size());
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == kShift) {
      shift = KeyShift::Down;
      name.erase(0, kShift.size());
    }
  }
  const std::optional<KeyCode> code = KeyByName(name);
  if (!code)
    Malformed("unknown key '" + name + "' (a US-layout key name: Q, 1, Return, Space, Tab, Escape, Left, ...)");
  if (*code == key::kM) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMute();
  } else if (*code == key::kF11) {
    // No window here: the key switches the run's setting, as the window would.
    const bool full = world_.settings().Get(setting::kFullscreen) == setting::kOn;
    std::ignore = world_.settings().Set(setting::kFullscreen, full ? setting::kOff : setting::kOn);  // a valid value
  } else {
    world_.input().PressKey(*code, shift);
  }
  world_.Settle();
  StepFrame();
  Json answer = Clocks();
  Element* focused = world_.input().focus().ringShown() ? world_.input().focus().focused() : nullptr;
  answer["focus"] = focused ? Json(PathOf(world_, *focused)) : Json(nullptr);
  return answer;
}

}  // namespace ovr::driver
