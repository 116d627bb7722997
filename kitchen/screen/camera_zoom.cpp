#include "kitchen/screen/camera_zoom.h"

#include "platform/setting_keys.h"
#include "platform/world.h"

namespace ovr {

namespace {
constexpr const char* kZoomIn = "ZoomIn";
constexpr const char* kZoomOut = "ZoomOut";

float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

bool SamePlace(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < CameraZoom::kSamePlace * CameraZoom::kSamePlace;
}
}  // namespace

void CameraZoom::ZoomIn() {
  t = 0;
  doZoomIn = true;
}

void CameraZoom::ZoomOut() {
  t = 0;
  doZoomIn = false;
}

CameraZoom::CameraZoom() {
  WantUpdate();
  RegisterOperation(kZoomIn, [this] { ZoomIn(); });
  RegisterOperation(kZoomOut, [this] { ZoomOut(); });
}

void CameraZoom::Start() {
  camera_ = &world().input().camera();
  initialvalue = init_ortho = camera_->orthographicSize;
  initialPos = camera_->position;
  // The first movement starts from where the camera stands (our world's
  // origin is the canvas's corner, not the camera's resting place).
  lastPosition = {initialPos.x, initialPos.y, Camera::kRestZ};
}

void CameraZoom::Update() {
  if (!camera_ || finished_) return;
  // Reduced motion: the camera stays at rest; taps are unaffected either way.
  if (world().settings().Get(setting::kReduceMotion) == setting::kOn) {
    if (camera_->orthographicSize != initialvalue || !SamePlace(camera_->position, initialPos)) {
      camera_->orthographicSize = initialvalue;
      camera_->position = initialPos;
      lastPosition = {initialPos.x, initialPos.y, Camera::kRestZ};
      init_ortho = initialvalue;
      world().MarkVisualChanged();
    }
    return;
  }
  const Vec3 target = doZoomIn ? toPosition : initialPos;
  const float size = doZoomIn ? value : initialvalue;
  if (!SamePlace(camera_->position, target)) {
    camera_->position = {LerpClamped(lastPosition.x, target.x, pos_t), LerpClamped(lastPosition.y, target.y, pos_t),
                         Camera::kRestZ};
    camera_->orthographicSize = LerpClamped(init_ortho, size, t);
    const float step = time().deltaTime() * kSpeed;
    t += step;
    pos_t += step;
    world().MarkVisualChanged();
    return;
  }
  lastPosition = {camera_->position.x, camera_->position.y, Camera::kRestZ};
  init_ortho = camera_->orthographicSize;
  t = pos_t = 0;
  if (!doZoomIn) {
    finished_ = true;
    world().Destroy(this);
  }
}

void CameraZoom::OnDestroy() {
  // Taken away with its screen in the middle of a zoom: the camera must not
  // stay zoomed over the screens that follow.
  if (camera_ && !finished_ && !world().tearingDown()) {
    camera_->position = initialPos;
    camera_->orthographicSize = initialvalue;
    world().MarkVisualChanged();
  }
}

}  // namespace ovr
