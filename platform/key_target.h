#pragma once
// Keyboard play's markers on elements:
// - KeyTarget: the physical key that acts on this element exactly as a tap
//   on its centre would (through the hit test, so whatever lies on top of it,
//   a tutorial step for one, takes it as it would take the tap).
// - FocusFirst: the screen's or dialog's main action (Play, Yes, Close), where
//   the keyboard focus starts when it has nowhere else to be.
#include <string>

#include "platform/component.h"
#include "platform/keys.h"

namespace ovr {

class KeyTarget : public Component {
 public:
  KeyCode key = 0;
  std::string station;  // the name of its "key.<station>" setting
};

class FocusFirst : public Component {};

}  // namespace ovr
