#pragma once
// Pointer and key input in design coordinates (through the main camera,
// except under a screen-space canvas). A tap reaches the topmost
// element under the point that takes taps (a button, or an image that is a
// tap target and so blocks what lies beneath); the click goes to the nearest
// button on it or above it that is enabled and interactable.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/math.h"

namespace ovr {

class World;
class Element;

// Implemented by components that hear the pointer go down on their element
// (or a child of it) and come up again, wherever it is let go.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(Vec2 point) = 0;
  virtual void OnPointerUp(Vec2 point) = 0;
};

// Implemented by components that follow a drag of their element.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(Vec2 point) = 0;
  virtual void OnDrag(Vec2 point) = 0;
  virtual void OnEndDrag(Vec2 point) = 0;
};

// Keys (PressKey): Escape is the back key; Tab, Shift+Tab and the arrows move
// the focus (platform/focus.h), Return and Space press the focused button;
// any other key taps the shown station bound to it (platform/key_target.h).
// M and F11 belong to the window and never reach here.
enum class KeyShift { Up, Down };

class Input {
 public:
  explicit Input(World& world) : world_(world), focus_(world) {}

  // The main camera; taps and drags pass through it from screen to world.
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }

  // The element a tap at screen point `p` would reach first, or nullptr.
  Element* HitTest(Vec2 p);
  // A tap at `p`: clicks the button it reaches; returns the element hit.
  Element* Tap(Vec2 p);
  // A tap on an element's button directly (the driver's `tap`); false when
  // the element is not active or its button can't be clicked.
  bool Click(Element& e);
  // Drags the element to `to`: begin, move, end on every drag handler of it.
  bool Drag(Element& e, Vec2 to);
  // The draw list (draw_list.h), kept while the tree stands: built again only
  // after World::treeVersion moved, since the elements, their drawing
  // components, shown and enabled states and draw orders decide it; positions,
  // pictures and fills are read live. Hit tests walk it backwards; the
  // renderer draws it. Valid until the tree next changes.
  const std::vector<DrawItem>& DrawOrder();
  // A new token at every build of the draw list: one who holds a weak
  // reference to it knows whether a list taken earlier is still current (a
  // new world's list has a new token, whatever its tree version).
  const std::shared_ptr<const void>& drawOrderToken() const { return orderToken_; }
  // How often the draw list was built.
  uint64_t orderBuilds() const { return orderBuilds_; }
  // How many taps and clicks were made so far, counted whether or
  // not they hit a button: a hint that any tap dismisses watches it.
  uint64_t taps() const { return taps_; }
  Vec2 pointer() const { return pointer_; }
  bool pointerDown() const { return pointerDown_; }
  void SetPointer(Vec2 p, bool down) {
    pointer_ = p;
    pointerDown_ = down;
  }

  // The device back key (Escape). Reads true during the step after the press.
  void PressBack() { backPressed_ = true; }
  bool GetBackKeyDown() const { return backPressed_; }
  void EndFrame() {
    backPressed_ = false;
    focus_.EndFrame();
  }

  // A key pressed and let go; false when nothing took it.
  bool PressKey(KeyCode key, KeyShift shift = KeyShift::Up);
  Focus& focus() { return focus_; }
  // How the player's keyboard names a physical key (the window knows the
  // layout: the key of Q reads "A" on AZERTY); the US name without a window.
  void SetKeyLabeler(std::function<std::string(KeyCode)> labeler) { keyLabeler_ = std::move(labeler); }
  std::string KeyLabel(KeyCode key) const;

 private:
  bool PressStationKey(KeyCode key);

  World& world_;
  Focus focus_;
  std::function<std::string(KeyCode)> keyLabeler_;
  Camera camera_;
  std::vector<DrawItem> order_;  // the draw list as of tree version orderVersion_
  uint64_t orderVersion_ = 0;
  uint64_t orderBuilds_ = 0;
  std::shared_ptr<const void> orderToken_;
  Vec2 pointer_{};
  bool pointerDown_ = false;
  bool backPressed_ = false;
  uint64_t taps_ = 0;
};

}  // namespace ovr
