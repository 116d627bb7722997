// The main camera: screen-to-world under zoom and movement, and the tap hit
// test following what the player sees (through a letterboxed window too).
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/sdl/letterbox.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

TEST(Camera, ScreenToWorldAndBack) {
  struct Case {
    Vec3 position;
    float size;
    Vec2 screen, world;
  };
  const Case cases[] = {
      {{960, 540, -10}, 540, {100, 200}, {100, 200}},     // at rest: the identity
      {{960, 540, -10}, 270, {0, 0}, {480, 270}},         // zoomed in 2x on the centre
      {{400, 800, -10}, 270, {960, 540}, {400, 800}},     // the centre sees the camera's position
      {{400, 800, -10}, 270, {1920, 1080}, {880, 1070}},  // a corner, half as far away
  };
  for (const Case& c : cases) {
    Camera cam;
    cam.position = c.position;
    cam.orthographicSize = c.size;
    const Vec2 w = cam.ScreenToWorld(c.screen);
    EXPECT_FLOAT_EQ(w.x, c.world.x);
    EXPECT_FLOAT_EQ(w.y, c.world.y);
    const Vec2 back = cam.WorldToScreen(w);
    EXPECT_FLOAT_EQ(back.x, c.screen.x);
    EXPECT_FLOAT_EQ(back.y, c.screen.y);
  }
}

TEST(Camera, HitTestFollowsTheZoomedViewInALetterboxedWindow) {
  World w;
  Element* target = w.CreateElement("Target");
  target->setLocalPosition({500, 300, 0});
  target->setSize({100, 100});
  target->AddComponent<Image>().setRaycastTarget(true);
  w.Step(0);
  Camera& cam = w.input().camera();
  cam.position = {500, 300, -10};
  cam.orthographicSize = 270;  // the target now fills 200 x 200 at the screen's centre

  // A 1000 x 1000 window: the canvas is scaled to 1000 x 562.5 with bars above and below.
  const Letterbox lb = Letterbox::Fit(1000, 1000);
  const Vec2 centre = lb.ToDesign(lb.ToOutput({960, 540}));
  EXPECT_EQ(w.input().HitTest(centre), target);
  // 90 design px from the centre is inside the zoomed target, though not
  // inside the unzoomed rectangle around that screen point.
  EXPECT_EQ(w.input().HitTest(lb.ToDesign(lb.ToOutput({960 + 90, 540}))), target);
  EXPECT_EQ(w.input().HitTest(lb.ToDesign(lb.ToOutput({960 + 110, 540}))), nullptr);
  // Where the target lies on the canvas, unzoomed, the zoomed view shows something else.
  EXPECT_EQ(w.input().HitTest({500, 300}), nullptr);
}

}  // namespace
}  // namespace ovr
