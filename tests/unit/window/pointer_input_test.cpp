// Mouse and touch presses become taps and drags the way a player expects.
#include "app/pointer_input.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::test {
namespace {

// Logs each drag call in order with its position cut to whole numbers, so one comparison checks
// the order, the count and the points.
class DragRecorder : public Component, public IDragHandler {
 public:
  std::vector<std::string> calls;
  void OnBeginDrag(Vec2 p) override { calls.push_back("begin " + Str(p)); }
  void OnDrag(Vec2 p) override { calls.push_back("drag " + Str(p)); }
  void OnEndDrag(Vec2 p) override { calls.push_back("end " + Str(p)); }

 private:
  static std::string Str(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
};

class PointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A button at (200, 200) with an icon on it; a draggable pizza at (600, 200).
    button = Make("Button", {200, 200}, {200, 120});
    button->AddComponent<Button>().AddListener([this] { ++clicks; });
    // The icon has no Button of its own, so a press that lands on it has to be passed up to its
    // parent.
    Element* icon = world.CreateElement("Icon", button);
    icon->setSize({60, 60});
    icon->AddComponent<Image>();
    pizza = Make("Pizza", {600, 200}, {160, 160});
    drag = &pizza->AddComponent<DragRecorder>();
    world.Settle();
  }
  Element* Make(const char* name, Vec2 at, Vec2 size) {
    Element* e = world.CreateElement(name);
    e->setLocalPosition({at.x, at.y, 0});
    e->setSize(size);
    e->AddComponent<Image>();
    return e;
  }

  World world;
  // Built from world, so it must stay declared after it: members are constructed in this order and
  // destroyed in reverse.
  PointerInput pointer{world};
  Element* button = nullptr;
  Element* pizza = nullptr;
  DragRecorder* drag = nullptr;
  int clicks = 0;
};

TEST_F(PointerInputTest, ReleaseOnThePressedTargetTaps) {
  // Positions are centres, so the button spans 100 to 300 by 140 to 260 and its icon 170 to 230
  // both ways. (270, 230) is therefore off the icon but still on the button, and counts as a tap.
  struct Case {
    const char* what;
    Vec2 press, release;
    int clicks;
  } cases[] = {
      {"press and release on the button", {150, 180}, {160, 185}, 1},
      {"press on its icon, release beside it", {200, 200}, {270, 230}, 1},
      {"slide off before letting go", {200, 200}, {500, 500}, 0},
      {"press beside, release on it", {500, 500}, {200, 200}, 0},
  };
  for (auto& c : cases) {
    clicks = 0;
    pointer.Press(c.press);
    pointer.Move(c.release);
    pointer.Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // No press may be left over, or it would leak into the next case.
    EXPECT_FALSE(world.input().pointerDown()) << c.what;
  }
}

TEST_F(PointerInputTest, MovingAPressedDraggableDragsIt) {
  pointer.Press({600, 200});
  pointer.Move({605, 204});  // within the slop: not yet a drag
  EXPECT_TRUE(drag->calls.empty());
  // This move leaves the slop and starts the drag. The begin call reports the press point (600,
  // 200), not the place where the slop was crossed, and the same move is then reported as a drag.
  pointer.Move({650, 260});
  pointer.Move({700, 300});
  // The release is away from the last move, so a final drag to (710, 310) comes before the end.
  pointer.Release({710, 310});
  EXPECT_EQ(drag->calls,
            (std::vector<std::string>{"begin 600,200", "drag 650,260", "drag 700,300", "drag 710,310", "end 710,310"}));
}

TEST_F(PointerInputTest, FocusLossEndsADragWhereItStands) {
  pointer.Press({600, 200});
  pointer.Move({680, 200});
  // Cancel has no position of its own, so the drag ends at the last move, (680, 200).
  pointer.Cancel();
  pointer.Release({900, 900});  // the release after the cancel is ignored
  EXPECT_EQ(drag->calls, (std::vector<std::string>{"begin 600,200", "drag 680,200", "end 680,200"}));
  EXPECT_FALSE(pointer.pressed());
}

TEST_F(PointerInputTest, DraggedElementDestroyedMidDragIsLetGo) {
  pointer.Press({600, 200});
  pointer.Move({680, 200});
  // The recorder goes with its element, so the later move and release must not reach it. From here
  // on the test asks only the pointer and leaves drag alone.
  world.Destroy(pizza);
  world.Settle();
  pointer.Move({700, 200});
  pointer.Release({720, 200});
  EXPECT_FALSE(pointer.dragging());
}

}  // namespace
}  // namespace ovr::test
