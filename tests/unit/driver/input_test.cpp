// tap, click, drag and back.
#include "driver_fixture.h"

namespace ovr::driver::testing {
namespace {

// Sends pointer and key commands through the driver and reads their effect from labels, positions
// and the list of played sounds. A tap names its button by path, whereas a click names a point and
// reports what was hit. The world lives as long as the test, so counts and undrained sounds carry
// over from one Run to the next.
TEST_F(DriverTest, TapClicksTheButton) {
  auto r = Run("tap Root/Panel/Play\ntap **/Play\nexpect Root/Panel/Label text 2\nsounds\nsounds\n");
  ASSERT_EQ(r.status, kExitOk) << r.last().dump();
  EXPECT_EQ(r.answers[3]["played"], nlohmann::json::array({"click", "click"}));
  EXPECT_TRUE(r.answers[4]["played"].empty());  // drained by the previous `sounds`
}

TEST_F(DriverTest, ExpectSoundsComparesAndDrains) {
  auto r = Run("expect sounds none\ntap **/Play\ntap **/Play\nexpect sounds click,click\nexpect sounds none\n");
  EXPECT_EQ(r.status, kExitOk) << r.last().dump();
  r = Run("tap **/Play\nexpect sounds none\n");
  EXPECT_EQ(r.status, kExitFailed);
  // One click, not three: the earlier expectations drained the sounds of the first run.
  EXPECT_EQ(r.last()["actual"], nlohmann::json::array({"click"}));
  // The trailing comma leaves an empty name, which is a malformed line and not a failed
  // comparison.
  EXPECT_EQ(Run("expect sounds click,\n").status, kExitMalformed);
}

TEST_F(DriverTest, TapRefusesButtonsThatCannotBeClicked) {
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"Root/Hidden/Inner", "not active"},
      {"Root/Locked", "not interactable"},
      {"Root/Disabled", "not enabled"},
      {"Root/Panel/Label", "has no button"},
  };
  for (const auto& c : cases) {
    auto a = Answer(std::string("tap ") + c.path, kExitFailed);
    EXPECT_NE(a["error"].get<std::string>().find(c.reason), std::string::npos) << a.dump();
  }
}

TEST_F(DriverTest, ClickGoesThroughTheHitTest) {
  // Play is 200 x 80 centred at (110, 50).
  auto hit = Answer("click 150 60");
  // Play spans x 10 to 210 and y 10 to 90, so (150, 60) lies inside it.
  EXPECT_EQ(hit["path"], "Root/Panel/Play");
  EXPECT_EQ(Answer("get Root/Panel/Label")["text"], "1");
  // Hitting nothing is still a successful command; only the path is null.
  EXPECT_TRUE(Answer("click 1500 900")["path"].is_null());
  Answer("click 10", kExitMalformed);
}

TEST_F(DriverTest, DragMovesADraggableAndRefusesOthers) {
  Answer("drag Root/Handle 300 400");
  auto a = Answer("get Root/Handle");
  EXPECT_EQ(a["x"], 300);
  EXPECT_EQ(a["y"], 400);
  Answer("drag Root/Panel/Label 1 1", kExitFailed);
}

TEST_F(DriverTest, BackIsSeenByPollersForOneFrame) {
  auto r = Run("back\nexpect Root/Back text 1\nframes 3\nexpect Root/Back text 1\nback\nexpect Root/Back text 2\n");
  EXPECT_EQ(r.status, kExitOk) << r.last().dump();
  // Each back runs one frame and expect runs none: 1 + 3 + 1 = 5.
  EXPECT_EQ(world().clock().frameCount(), 5);
}

}  // namespace
}  // namespace ovr::driver::testing
