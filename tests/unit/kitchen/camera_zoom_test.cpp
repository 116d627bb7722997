// The camera zoom: 1.25 s movements in and out with z held at -10, removal
// at the end of a zoom-out, and a camera put back when the zoom goes early.
#include "kitchen/screen/camera_zoom.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace ovr {
namespace {

constexpr double kFrame = 0.025;  // 40 frames a second: 50 frames a movement

struct ZoomWorld {
  World w;
  Element* holder = w.CreateElement("Main Camera");
  CameraZoom* zoom = &holder->AddComponent<CameraZoom>();
  Camera& cam = w.input().camera();
  ZoomWorld() {
    zoom->toPosition = {400, 300, Camera::kRestZ};
    zoom->value = 270;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
  }
};

TEST(CameraZoom, ZoomsInAndOutInOneAndAQuarterSecondsThenRemovesItself) {
  ZoomWorld z;
  z.zoom->doZoomIn = true;
  z.Frames(26);  // half way: the 26th frame moves with a progress of 0.5
  EXPECT_NEAR(z.cam.position.x, 680, 0.5);
  EXPECT_NEAR(z.cam.position.y, 420, 0.5);
  EXPECT_EQ(z.cam.position.z, Camera::kRestZ);
  EXPECT_NEAR(z.cam.orthographicSize, 405, 0.5);

  z.Frames(26);  // 1.25 s in, the camera stands at the target
  EXPECT_NEAR(z.cam.position.x, 400, 1e-3);
  EXPECT_NEAR(z.cam.position.y, 300, 1e-3);
  EXPECT_NEAR(z.cam.orthographicSize, 270, 1e-3);
  z.Frames(10);  // and stays there
  EXPECT_NEAR(z.cam.position.x, 400, 1e-3);
  EXPECT_NE(z.holder->GetComponent<CameraZoom>(), nullptr);

  z.zoom->ZoomOut();
  z.Frames(26);
  EXPECT_NEAR(z.cam.position.x, 680, 0.5);
  EXPECT_NEAR(z.cam.orthographicSize, 405, 0.5);
  z.Frames(26);
  EXPECT_NEAR(z.cam.position.x, 960, 1e-3);
  EXPECT_NEAR(z.cam.position.y, 540, 1e-3);
  EXPECT_NEAR(z.cam.orthographicSize, 540, 1e-3);
  EXPECT_EQ(z.holder->GetComponent<CameraZoom>(), nullptr) << "removed at the end of the zoom-out";
}

TEST(CameraZoom, LeftInZoomOutAtItsStartRemovesItselfOnTheFirstFrame) {
  ZoomWorld z;
  z.Frames(1);
  EXPECT_EQ(z.holder->GetComponent<CameraZoom>(), nullptr);
  EXPECT_EQ(z.cam.position, (Vec3{960, 540, Camera::kRestZ}));
  EXPECT_EQ(z.cam.orthographicSize, 540);
}

TEST(CameraZoom, HoldsStillAtTimeScaleZeroAndNeverEndsOnATargetOffTheCameraPlane) {
  ZoomWorld z;
  z.zoom->toPosition.z = 0;  // the camera's z is always -10: this movement never ends
  z.w.clock().setTimeScale(0);
  z.zoom->ZoomIn();
  z.Frames(20);
  EXPECT_EQ(z.cam.position, (Vec3{960, 540, Camera::kRestZ}));
  z.w.clock().setTimeScale(1);
  z.Frames(80);
  EXPECT_NEAR(z.cam.position.x, 400, 1e-3);
  EXPECT_EQ(z.cam.position.z, Camera::kRestZ);
  EXPECT_GT(z.zoom->pos_t, 1) << "still moving";
}

TEST(CameraZoom, TakenAwayMidZoomPutsTheCameraBack) {
  ZoomWorld z;
  z.zoom->ZoomIn();
  z.Frames(20);
  ASSERT_LT(z.cam.orthographicSize, 540);
  z.w.Destroy(z.holder);
  z.Frames(1);
  EXPECT_EQ(z.cam.position, (Vec3{960, 540, Camera::kRestZ}));
  EXPECT_EQ(z.cam.orthographicSize, 540);
}

}  // namespace
}  // namespace ovr
