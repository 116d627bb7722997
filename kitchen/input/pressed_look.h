#pragma once
// Shows a button held down: when its animator's "isPressed" flag (set by
// candyAnim from the pointer) turns on, the element shrinks a little; when it
// turns off, it grows back. Only the changes touch the scale, so other
// animations of the element are left alone between them.
#include "kitchen/tutorial/candy_anim.h"
#include "platform/component.h"
#include "platform/ui.h"

namespace ovr {

class PressedLook : public Component {
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr const char* kFlag = candyAnim::kPressedFlag;

  PressedLook() { WantUpdate(); }

 protected:
  void Update() override;

 private:
  bool shown_ = false;  // the pressed look is on
  Handle<Animator> animator_;
  uint64_t seenChanges_ = 0;  // the animator's flagChanges() when last read
};

}  // namespace ovr
