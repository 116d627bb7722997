// The picture follows the main camera: a moved and zoomed camera draws each
// element where the camera's WorldToScreen puts it, at the zoomed size, and a
// tap on what is seen there reaches that element. Under a screen-space canvas
// (the HUD, dialogs) elements stay where they are, drawn and tapped alike.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

TEST(CameraDraw, ZoomedCameraDrawsWhereWorldToScreenSaysAndTheTapAgrees) {
  TempDir assets;
  WriteSolidSprite(assets, "red", 0xff0000);
  WriteSolidSprite(assets, "blue", 0x0000ff);
  WriteSolidSprite(assets, "green", 0x00ff00);
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  World world;
  AddPicture(world, "Back", "blue", {960, 540}, {1920, 1080}).setRaycastTarget(false);
  Image& target = AddPicture(world, "Target", "red", {500, 300}, {100, 100});
  target.setRaycastTarget(true);
  Element* hud = world.CreateElement("Hud");
  hud->AddComponent<Canvas>().setScreenSpace(true);
  Image& pause = AddPicture(world, "Pause", "green", {1700, 100}, {100, 100});
  pause.element().SetParent(hud);
  pause.setRaycastTarget(true);
  world.Step(0);

  Camera& cam = world.input().camera();
  cam.position = {450, 350, Camera::kRestZ};
  cam.orthographicSize = 270;  // 2x: the 100 x 100 target is seen 200 x 200
  renderer->Render(world);
  const Vec2 c = cam.WorldToScreen({500, 300});
  ASSERT_EQ(c.x, 1060);
  ASSERT_EQ(c.y, 440);

  struct Probe {
    Vec2 offset;
    bool onTarget;
  } probes[] = {{{0, 0}, true}, {{90, 0}, true}, {{-90, 90}, true}, {{110, 0}, false}, {{0, -110}, false}};
  for (const Probe& p : probes) {
    const Vec2 s{c.x + p.offset.x, c.y + p.offset.y};
    const Rgba px = renderer->Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_TRUE(ColorNear(px, p.onTarget ? 0xff0000 : 0x0000ff)) << p.offset.x << "," << p.offset.y;
    EXPECT_EQ(world.input().HitTest(s) == &target.element(), p.onTarget) << p.offset.x << "," << p.offset.y;
  }
  // Where the target stands unzoomed, the camera now shows the background.
  EXPECT_TRUE(ColorNear(renderer->Pixel(500, 300), 0x0000ff));
  // The screen-space picture keeps its place and size.
  EXPECT_TRUE(ColorNear(renderer->Pixel(1700 + 45, 100 + 45), 0x00ff00));
  EXPECT_TRUE(ColorNear(renderer->Pixel(1700 + 55, 100), 0x0000ff));
  EXPECT_EQ(world.input().HitTest({1700 + 45, 100 + 45}), &pause.element());
  EXPECT_EQ(world.input().HitTest({1700 + 55, 100}), nullptr);

  // Back at rest, the picture is the canvas again.
  cam = Camera{};
  renderer->Render(world);
  EXPECT_TRUE(ColorNear(renderer->Pixel(500, 300), 0xff0000));
  EXPECT_TRUE(ColorNear(renderer->Pixel(1060, 440), 0x0000ff));
}

}  // namespace
}  // namespace ovr::test
