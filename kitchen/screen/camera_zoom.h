#pragma once
// Zooms the main camera in to a target position and size, and back out to
// where it started, each movement taking 1.25 s of game time. The camera's z
// is always -10. At the end of a zoom-out the component removes itself, so
// one left in zoom-out mode at its starting view goes on its first frame.
#include "platform/camera.h"
#include "platform/component.h"

namespace ovr {

class CameraZoom : public Component {
 public:
  // Progress per second of each movement (a full movement takes 1.25 s).
  static constexpr float kSpeed = 0.04f * 20;
  // Positions nearer than this (design pixels) count as the same.
  static constexpr float kSamePlace = 1e-3f;

  CameraZoom();

  Vec3 toPosition{Camera::kViewWidth / 2, Camera::kViewHeight / 2, Camera::kRestZ};  // zoomed-in position
  float value = Camera::kViewHeight / 2;                                             // zoomed-in size
  bool doZoomIn = false;
  Vec3 initialPos{};
  float initialvalue = 0;
  float t = 0, pos_t = 0;
  float init_ortho = 0;
  Vec3 lastPosition{};

  void ZoomIn();
  void ZoomOut();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Camera* camera_ = nullptr;
  bool finished_ = false;
};

}  // namespace ovr
