#pragma once
// Holds the animator flag "isPressed" while a button is held down (the
// scene wires pointer down to press and pointer up to unpress).
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class candyAnim : public Component {
 public:
  candyAnim();

  void press();
  void unpress();

 protected:
  void Start() override;

 private:
  void Set(bool pressed);
  Handle<Animator> _anim;
};

}  // namespace ovr
