#pragma once
// Pointer presses, moves and releases (mouse, or touch through SDL's mouse
// events) in design coordinates, turned into the engine's taps and drags.
// - A release over the same tap target that was pressed is a tap.
// - A press on an element that follows drags (it or an ancestor has an
//   IDragHandler) that then moves further than kDragSlop is a drag: its
//   handlers hear begin at the press point, every move, and the end; there is
//   no tap then.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace ovr {

class World;
class Element;
class Component;
class IDragHandler;

class PointerInput {
 public:
  static constexpr float kDragSlop = 12.0f;  // design pixels

  explicit PointerInput(World& world) : world_(world) {}

  void Press(Vec2 p);
  void Move(Vec2 p);
  void Release(Vec2 p);
  // The press is abandoned (focus lost): a drag ends where it stands, no tap.
  void Cancel();
  bool pressed() const { return down_; }
  bool dragging() const { return dragging_; }

 private:
  Element* TapTarget(Element* hit) const;
  // Pointer down or up to every live pointer handler on `e` and its ancestors.
  static void NotifyPointer(Element* e, Vec2 p, bool down);
  std::vector<IDragHandler*> Handlers() const;
  void Reset();

  World& world_;
  Handle<Element> pressTarget_;
  Handle<Element> dragElement_;
  Handle<Element> downElement_;  // told of the pointer going down; told again when it comes up
  Vec2 pressAt_{}, last_{};
  bool down_ = false;
  bool dragging_ = false;
};

}  // namespace ovr
