#pragma once
// What the autoplay player sees and does: an element's state as the driver's
// `get` reports it, and a tap as the driver's `tap` makes it (the input's
// click on the element's button, then the world settles).
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/command_error.h"

namespace ovr {
class Element;
class World;
}  // namespace ovr

namespace ovr::autoplay {

class ScreenView {
 public:
  explicit ScreenView(World& world) : world_(world) {}

  // One field of the element's `get` state; null when the element lacks it or
  // the path names no element or several.
  driver::Json Get(std::string_view path, std::string_view field) const;
  // The names of the element's children that are shown, in order.
  std::vector<std::string> ShownChildren(std::string_view path) const;
  // Shown in the scene (active in the hierarchy).
  bool Shown(std::string_view path) const;
  // Shown and its button can be pressed.
  bool Pressable(std::string_view path) const;
  std::string Sprite(std::string_view path) const;
  double Fill(std::string_view path) const;  // -1 without a fill
  // The label's text as a whole number; `def` when it is no number.
  int Number(std::string_view path, int def = 0) const;

  // Taps the element's button; false (nothing happens) when it can't be pressed.
  bool Tap(std::string_view path);

  World& world() { return world_; }

 private:
  driver::Json Field(const Element& e, std::string_view field) const;

  World& world_;
};

}  // namespace ovr::autoplay
