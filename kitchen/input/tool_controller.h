#pragma once
// Springs its element back to a recorded start position: every frame the
// element closes 8 % of the remaining distance (x and y; z is kept), also
// while it is being dragged, so a released item glides home.
#include "platform/component.h"

namespace ovr {

class ToolController : public Component {
 public:
  static constexpr float kPull = 0.08f;

  ToolController();

  Vec3 startPos{};
  bool BounceBack = false;
  bool Delayed_Position = false;
  float Delay_Timer = 0;

  void SetStartPosition();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace ovr
