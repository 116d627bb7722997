// get, expect, children and tree.
#include "driver_fixture.h"

namespace ovr::driver::testing {
namespace {

// Reads elements through get, expect, children and tree and compares the JSON that comes back.
// Answer runs one line and checks its exit status, which separates a comparison that fails from a
// line that can't be understood. Some tests first change a component directly through the world,
// to set up values the scene does not contain.
TEST_F(DriverTest, GetReportsTheElementState) {
  auto a = Answer("get Root/Panel/Play");
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(a["name"], "Play");
  EXPECT_EQ(a["tag"], "Untagged");
  EXPECT_EQ(a["activeSelf"], true);
  EXPECT_EQ(a["active"], true);
  EXPECT_EQ(a["children"], 0);
  EXPECT_EQ(a["text"], "Play");
  // The scene never sets a fill on Play, so 1 is what an untouched image reports.
  EXPECT_EQ(a["fill"], 1.0);
  EXPECT_EQ(a["sprite"], "button_green");
  EXPECT_EQ(a["color"], "#ff8800");
  EXPECT_EQ(a["interactable"], true);
  EXPECT_EQ(a["enabled"], true);
  EXPECT_EQ(a["x"], 110);  // world position: the panel's offset plus its own
  EXPECT_EQ(a["y"], 50);
  EXPECT_EQ(a["scale"], 1);
  // Listed in the order in which the scene added them.
  EXPECT_EQ(a["components"], nlohmann::json::array({"Image", "Button", "Text", "AudioSource", "Counter"}));

  // Fields that belong to components are missing where there is none.
  auto plain = Answer("get Root/Hidden");
  // Hidden carries no components, so each of these keys must be absent, not null or empty.
  for (const char* f : {"text", "fill", "sprite", "color", "interactable", "enabled"})
    EXPECT_FALSE(plain.contains(f)) << f;
  EXPECT_EQ(plain["active"], false);
  EXPECT_EQ(plain["children"], 1);
}

TEST_F(DriverTest, ExpectComparesEveryKindOfField) {
  // The double space and the trailing blank show that unquoted text is compared as it stands,
  // without trimming or merging.
  world().Find("Root/Panel/Label")->GetComponent<Text>()->setText("two  words ");
  // 0.3f is not exactly 0.3 as a double, so "fill 0.3" passes only if numbers are compared with
  // some tolerance.
  world().Find("Root/Bar")->GetComponent<Image>()->setFillAmount(0.3f);
  struct Case {
    const char* line;
    int status;
  };
  // A second number replaces the default tolerance: 0.31 misses 0.3 by 0.01, which fails on its
  // own but passes within 0.02. The word none stands for a field the element lacks, so it fits
  // Bar's text but not its fill. Colours match in either letter case and with an opaque alpha
  // added. A tolerance on a boolean, or a negative one, makes the line malformed.
  const Case cases[] = {
      {"expect Root/Panel/Label text two  words ", kExitOk},  // the rest of the line, exactly
      {"expect Root/Panel/Label text two words", kExitFailed},
      {"expect Root/Bar fill 0.3", kExitOk},
      {"expect Root/Bar fill 0.31", kExitFailed},
      {"expect Root/Bar fill 0.31 0.02", kExitOk},
      {"expect Root/Bar fill none", kExitFailed},
      {"expect Root/Bar text none", kExitOk},
      {"expect Root/Hidden active false", kExitOk},
      {"expect Root/Hidden activeSelf true", kExitFailed},
      {"expect Root/Locked interactable false", kExitOk},
      {"expect Root/Panel/Play color #FF8800", kExitOk},
      {"expect Root/Panel/Play color #ff8800ff", kExitOk},
      {"expect Root/Panel/Play color #ff8801", kExitFailed},
      {"expect Root/Panel/Play sprite button_green", kExitOk},
      {"expect Root/Panel/Play components Image,Button,Text,AudioSource,Counter", kExitOk},
      {"expect Root/Panel/Play components Image", kExitFailed},
      {"expect Root/Items children 3", kExitOk},
      {"expect Root/Panel/Play x 110", kExitOk},
      // Malformed expectations.
      {"expect Root/Bar colour #ffffff", kExitMalformed},
      {"expect Root/Hidden active yes", kExitMalformed},
      {"expect Root/Bar fill half", kExitMalformed},
      {"expect Root/Panel/Play color red", kExitMalformed},
      {"expect Root/Hidden active true 0.1", kExitMalformed},
      {"expect Root/Bar fill 1 -1", kExitMalformed},
      {"expect Root/Bar", kExitMalformed},
  };
  for (const auto& c : cases) {
    auto a = Answer(c.line, c.status);
    // Only a comparison that was really made has an actual value to report, so malformed lines are
    // left out here.
    if (c.status == kExitFailed) {
      EXPECT_TRUE(a.contains("actual")) << c.line;
    }
  }
}

TEST_F(DriverTest, FailedExpectSaysWhatItGot) {
  auto a = Answer("expect Root/Panel/Label text 7", kExitFailed);
  EXPECT_EQ(a["actual"], "0");
  // The whole message is pinned, including the quotes around both values, so a change of wording
  // breaks this test.
  EXPECT_EQ(a["error"], "expect Root/Panel/Label text: expected \"7\", got \"0\"");
}

TEST_F(DriverTest, ChildrenAndTree) {
  EXPECT_EQ(Answer("children Root/Items")["names"], nlohmann::json::array({"Item", "Item", "Item"}));
  auto node = Answer("tree Root/Items 1")["tree"];
  EXPECT_EQ(node["name"], "Items");
  ASSERT_EQ(node["children"].size(), 3u);
  // The number counts the children left out, here one Icon per Item.
  EXPECT_EQ(node["children"][0]["truncated"], 1);  // its Icon is below the depth
  auto full = Answer("tree Root/Items")["tree"];
  EXPECT_EQ(full["children"][0]["children"][0]["name"], "Icon");
  auto scenes = Answer("tree")["tree"];
  // Without a path the tree starts at the scenes, so the result is a list and Root is one level
  // further down.
  EXPECT_EQ(scenes[0]["scene"], "Test");
  EXPECT_EQ(scenes[0]["children"][0]["name"], "Root");
  Answer("tree Root/Items x", kExitMalformed);
}

TEST_F(DriverTest, InvalidUtf8InALabelIsReplacedNotFatal) {
  // The byte 0xff can't occur in valid UTF-8, and nlohmann's dump throws on such text by default.
  world().Find("Root/Panel/Label")->GetComponent<Text>()->setText("bad \xff byte");
  auto a = Answer("get Root/Panel/Label");
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; the text around it stays as
  // it was.
  EXPECT_EQ(a["text"], "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace ovr::driver::testing
