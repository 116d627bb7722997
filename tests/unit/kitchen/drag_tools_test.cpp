// Dragging an element through the camera with its limits, and springing back.
#include <gtest/gtest.h>

#include <cmath>

#include "kitchen/input/tool_controller.h"
#include "kitchen/input/ui_drag_object.h"
#include "platform/collider.h"
#include "platform/world.h"

namespace ovr {
namespace {

// The parent stands at (100, 100), so the item's local and world positions differ by that much.
// Tests on world positions and tests on local ones can therefore not pass by mixing up the two.
struct DragWorld {
  World w;
  Element* parent = w.CreateElement("Parent");
  Element* item = w.CreateElement("Item", parent);
  UIDragObject& drag = item->AddComponent<UIDragObject>();
  Collider2D& collider = item->AddComponent<Collider2D>();
  DragWorld() {
    parent->setLocalPosition({100, 100, 0});
    item->setLocalPosition({0, 0, 5});
    w.Step(0);
  }
};

TEST(UIDragObject, FollowsThePointerThroughTheCameraOnlyWithAnEnabledCollider) {
  DragWorld d;
  // Half the resting size of 540 makes each pointer pixel count for half a unit: 100 pixels right
  // of the centre lands at 960 + 50 = 1010.
  d.w.input().camera().orthographicSize = 270;  // zoomed 2x on the centre
  d.drag.OnDrag({960 + 100, 540});
  EXPECT_EQ(d.item->worldPosition(), (Vec3{1010, 540, 5}));  // z kept

  // The offset is added after the camera mapping and is not scaled by the zoom. The pointer at the
  // centre maps to (960, 540), giving (963, 536).
  d.drag.UseOffset = true;
  d.drag.offset = {3, -4};
  d.drag.OnDrag({960, 540});
  EXPECT_EQ(d.item->worldPosition(), (Vec3{963, 536, 5}));

  // With the collider disabled, and later removed, a drag to the corner must leave the item where
  // the last accepted drag put it.
  d.collider.setEnabled(false);
  d.drag.OnDrag({0, 0});
  EXPECT_EQ(d.item->worldPosition(), (Vec3{963, 536, 5}));

  d.item->world().Destroy(&d.collider);
  d.w.Step(0);
  d.drag.OnDrag({0, 0});
  EXPECT_EQ(d.item->worldPosition(), (Vec3{963, 536, 5}));
}

// The limits apply to the local position: x 50 becomes 10 and y -50 becomes -20. Limiting the
// world x of 150 to 10 would leave a local x of -90 instead. An unknown type changes nothing, so z
// keeps its 5.
TEST(UIDragObject, ClampsTheLocalPositionEveryFrameAndZeroesZ) {
  struct Case {
    ClampType type;
    Vec3 expected;
  };
  // Limits x to [-10, 10], y to [-20, 20]; the item stands at (50, -50, 5).
  const Case cases[] = {{ClampType::X, {10, -50, 0}},
                        {ClampType::Y, {50, -20, 0}},
                        {ClampType::XY, {10, -20, 0}},
                        {static_cast<ClampType>(7), {50, -50, 5}}};
  for (const Case& c : cases) {
    // A fresh world for each case keeps one case's limited position out of the next.
    DragWorld d;
    d.drag.isClamped = true;
    d.drag.clampType = c.type;
    d.drag.Min_X = -10, d.drag.Max_X = 10, d.drag.Min_Y = -20, d.drag.Max_Y = 20;
    d.item->setLocalPosition({50, -50, 5});
    d.w.Step(0.016);
    EXPECT_EQ(d.item->localPosition(), c.expected) << static_cast<int>(c.type);
  }
}

TEST(ToolController, ClosesEightPercentOfTheDistanceHomePerFrame) {
  World w;
  Element* item = w.CreateElement("Item");
  item->setLocalPosition({0, 0, 2});
  auto& tool = item->AddComponent<ToolController>();
  // The first step records home as (0, 0, 2), so the item must be moved only after it.
  w.Step(0);
  EXPECT_TRUE(tool.BounceBack);
  item->setLocalPosition({1000, -500, 2});
  float dx = 1000, dy = -500;
  for (int frame = 0; frame < 3; ++frame) {
    w.Step(0.016);
    // The gap shrinks by a factor, not by a fixed amount: x goes 1000, 920, 846.4, 778.688.
    dx *= 0.92f;
    dy *= 0.92f;
    EXPECT_NEAR(item->localPosition().x, dx, 1e-3);
    EXPECT_NEAR(item->localPosition().y, dy, 1e-3);
    EXPECT_EQ(item->localPosition().z, 2);
  }
}

TEST(ToolController, ADelayedStartRecordsHomeOnlyAfterTheDelay) {
  World w;
  Element* item = w.CreateElement("Item");
  auto& tool = item->AddComponent<ToolController>();
  tool.Delayed_Position = true;
  tool.Delay_Timer = 0.5f;
  w.Step(0);
  EXPECT_FALSE(tool.BounceBack);
  item->setLocalPosition({40, 0, 0});  // moved into place before the delay ends
  // Ten steps add up to the 0.5 s delay, and the eleventh leaves room for rounding in that sum.
  // Had home been recorded at the origin, the item would by now be sliding away from x = 40.
  for (int i = 0; i < 10; ++i) w.Step(0.05);
  w.Step(0.05);
  EXPECT_TRUE(tool.BounceBack);
  EXPECT_EQ(tool.startPos, (Vec3{40, 0, 0}));
  EXPECT_EQ(item->localPosition(), (Vec3{40, 0, 0}));
}

}  // namespace
}  // namespace ovr
