#pragma once
// What the autoplay player sees and does: an element's state as the driver's
// `get` reports it, and a tap as the driver's `tap` makes it (the input's
// click on the element's button, then the world settles).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/driver/command_error.h"
#include "app/driver/element_path.h"
#include "platform/object.h"

namespace ovr {
class World;
}  // namespace ovr
namespace ovr::driver {
struct FieldInfo;
}  // namespace ovr::driver

namespace ovr::autoplay {

class ScreenView {
 public:
  // A path kept by Keep: reads through it skip hashing and comparing the text.
  struct PathId {
    uint32_t index;
  };

  explicit ScreenView(World& world) : world_(world) {}

  // Parses `path` once (or finds it parsed before) for reads through the id,
  // which lasts as long as this view.
  PathId Keep(std::string_view path) const;

  // Hears each tap before it is made, as the driver's `tap PATH` line that
  // makes the same tap (the session's recording).
  void SetTapRecorder(std::function<void(const std::string& line)> fn) { recordTap_ = std::move(fn); }

  // One field of the element's `get` state; null when the element lacks it or
  // the path names no element or several.
  driver::Json Get(std::string_view path, std::string_view field) const;
  // The names of the element's children that are shown, in order.
  std::vector<std::string> ShownChildren(std::string_view path) const;
  // Shown in the scene: itself and every ancestor shown.
  bool Shown(std::string_view path) const;
  // Shown and its button can be pressed.
  bool Pressable(std::string_view path) const;
  std::string Sprite(std::string_view path) const;
  double Fill(std::string_view path) const;  // -1 without a fill
  // The label's text as a whole number; `def` when it is no number.
  int Number(std::string_view path, int def = 0) const;

  // Taps the element's button; false (nothing happens) when it can't be pressed.
  bool Tap(std::string_view path);

  // The same reads and tap through a kept path.
  std::vector<std::string> ShownChildren(PathId path) const;
  bool Shown(PathId path) const;
  bool Pressable(PathId path) const;
  std::string Sprite(PathId path) const;
  double Fill(PathId path) const;
  bool Tap(PathId path);

  World& world() { return world_; }

 private:
  driver::Json Field(const Element& e, const driver::FieldInfo* field) const;
  // The one element at `path`, or nullptr (none, or several).
  Element* One(std::string_view path) const { return One(Keep(path)); }
  Element* One(PathId path) const;
  driver::Json Get(PathId path, const driver::FieldInfo* field) const;

  World& world_;
  // The player reads the same few dozen paths many times a second: each is
  // parsed once, and what it matched is kept until the tree changes
  // (World::treeVersion: elements made, destroyed, moved or renamed).
  // A path of plain names below another is matched among its parent path's
  // children, so the paths the player reads share the walk down their common
  // start.
  struct Resolved {
    std::vector<driver::PathSegment> segments;
    uint64_t treeVersion = 0;  // when `element` was matched; 0: never
    Handle<Element> element;   // none when the path matched no element or several
    size_t hits = 0;           // how many elements it matched (capped at 2)
    int64_t parent = -1;       // the kept path one segment shorter, or -1: matched whole
  };
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  mutable std::unordered_map<std::string, uint32_t, PathHash, std::equal_to<>> ids_;
  mutable std::vector<Resolved> paths_;  // by PathId
  std::function<void(const std::string&)> recordTap_;
};

}  // namespace ovr::autoplay
