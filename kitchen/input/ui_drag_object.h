#pragma once
// Follows the pointer while its element is dragged (only while the element's
// 2D collider is enabled), and keeps the element inside limits every frame.
#include "platform/component.h"
#include "platform/input.h"

namespace ovr {

enum class ClampType { X = 0, Y = 1, XY = 2 };

class UIDragObject : public Component, public IDragHandler {
 public:
  UIDragObject() { WantUpdate(); }

  bool UseOffset = false;
  Vec2 offset{};
  bool isClamped = false;
  ClampType clampType = ClampType::X;
  float Min_X = 0, Max_X = 0, Min_Y = 0, Max_Y = 0;

  void OnBeginDrag(Vec2 /*point*/) override {}
  void OnDrag(Vec2 point) override;
  void OnEndDrag(Vec2 /*point*/) override {}

 protected:
  void Update() override;
};

}  // namespace ovr
