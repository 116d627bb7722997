#pragma once
// Holds the animator flag "isPressed" while a button is held down: pointer
// down presses, pointer up unpresses.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class candyAnim : public Component, public IPointerHandler {
 public:
  static constexpr const char* kPressedFlag = "isPressed";

  candyAnim();

  void OnPointerDown(Vec2 /*point*/) override { press(); }
  void OnPointerUp(Vec2 /*point*/) override { unpress(); }

  void press();
  void unpress();

 protected:
  void Start() override;

 private:
  void Set(bool pressed);
  Handle<Animator> _anim;
};

}  // namespace ovr
