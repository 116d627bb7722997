#pragma once
// The keyboard focus: which button Return and Space press. The buttons it
// moves over are those a tap at their centre would reach now (so a dialog's
// backdrop keeps the focus off what lies beneath), in reading order: rows
// from the top, each from the left. Tab and the arrows step through them,
// round from the last to the first. Whenever the focused button can no
// longer be reached (its screen went, a dialog covers it) the focus goes to
// the main action of what is on top (a FocusFirst button), else to the first
// button in reading order with the ring hidden: the next Return or Space then
// only shows the ring, so nothing is pressed unseen.
//
// The ring that shows the focus is made on the first key that moves or uses
// the focus and follows the focused button every frame; a tap hides it.
#include <vector>

#include "platform/draw_list.h"
#include "platform/math.h"
#include "platform/object.h"

namespace ovr {

class World;
class Element;

class Focus {
 public:
  static constexpr int kRingOrder = 31000;  // over the ad card
  static constexpr float kRingMargin = 14;  // design pixels round the button

  explicit Focus(World& world) : world_(world) {}

  Element* focused();
  // Steps forward (+1) or back (-1) in reading order.
  void Move(int direction);
  // Presses the focused button; false when there is none.
  bool Press();
  // The buttons the focus can be on, in reading order.
  std::vector<Element*> Candidates();
  bool ringShown() const { return ringShown_; }
  void HideRing() {
    ringShown_ = false;
    PlaceRing();
  }
  // Once a frame: a focus that went moves on; the ring follows.
  void EndFrame();

 private:
  bool Reachable(Element& button);
  Element* StartCandidate(const std::vector<Element*>& candidates);
  void Validate();
  void PlaceRing();

  World& world_;
  Handle<Element> focused_;
  Handle<Element> ring_;
  bool ringShown_ = false;
};

}  // namespace ovr
