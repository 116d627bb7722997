#pragma once
// Marks what a tap on the dustbin would throw away: an outline over the
// level's dustbin pick (Gameplay::DustbinPick), following it, and hidden
// while there is none.
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class Gameplay;

class DustbinMarker : public Component {
 public:
  static constexpr float kMargin = 14;  // design pixels around the item

  DustbinMarker();
  Handle<Gameplay> level;
  Handle<Element> outline;  // hidden while there is no pick

 protected:
  void Update() override;
};

}  // namespace ovr
