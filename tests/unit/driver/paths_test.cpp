// Path syntax: plain names, "**", "Name[k]", and the errors for paths that
// match nothing or several elements.
#include "driver_fixture.h"

namespace ovr::driver::testing {
namespace {

// Sends one-line commands through Answer and checks how a path is turned into an element. Commands
// such as get and tap need exactly one match; none or several end with kExitMalformed, and the
// answer's error and matches tell which it was. Every Answer starts a new Driver on the same
// world, so elements a test adds stay for its later commands. The expected paths rest on the scene
// from BuildTestScene, with its three Items that each hold an Icon.
TEST_F(DriverTest, PathFormsResolveToOneElement) {
  struct Case {
    const char* path;
    const char* resolved;
  };
  // The resolved path has no leading slash, spells out what "**" stood for and carries an index
  // where siblings share a name. Indexes count from 0, so Item[2] is the last of the three.
  const Case cases[] = {
      {"Root/Panel/Label", "Root/Panel/Label"},
      {"/Root/Panel/Label", "Root/Panel/Label"},
      {"**/Label", "Root/Panel/Label"},
      {"Root/**/Play", "Root/Panel/Play"},
      {"**/Root", "Root"},  // "**" matches zero levels too
      {"Root/Items/Item[1]", "Root/Items/Item[1]"},
      {"**/Item[2]/Icon", "Root/Items/Item[2]/Icon"},
      {"Root/Hidden/Inner", "Root/Hidden/Inner"},  // hidden elements are addressable
  };
  for (const auto& c : cases) {
    auto a = Answer(std::string("get ") + c.path);
    EXPECT_EQ(a.value("path", ""), c.resolved) << c.path;
  }
}

TEST_F(DriverTest, AmbiguousPathListsItsMatches) {
  auto a = Answer("get **/Icon", kExitMalformed);
  EXPECT_FALSE(a["ok"].get<bool>());
  EXPECT_EQ(a["line"], 1);
  ASSERT_EQ(a["matches"].size(), 3u);
  EXPECT_EQ(a["matches"][0], "Root/Items/Item[0]/Icon");
  EXPECT_EQ(a["matches"][2], "Root/Items/Item[2]/Icon");
  EXPECT_NE(a["error"].get<std::string>().find("matches 3 elements"), std::string::npos);
}

TEST_F(DriverTest, MatchListStopsAtTen) {
  Element* items = world().Find("Root/Items");
  // Twelve more join the scene's three, which makes 15. The list is cut at ten, but the error
  // still gives the full count.
  for (int i = 0; i < 12; ++i) world().CreateElement("Item", items);
  auto a = Answer("get Root/Items/Item", kExitMalformed);
  EXPECT_EQ(a["matches"].size(), 10u);
  EXPECT_NE(a["error"].get<std::string>().find("matches 15 elements"), std::string::npos);
}

TEST_F(DriverTest, MissingPathNamesWhatExists) {
  auto a = Answer("tap Root/Panel/Nope", kExitMalformed);
  // The error names the children of Panel, the last part of the path that exists, in the order
  // they were created.
  const std::string error = a["error"];
  EXPECT_NE(error.find("no element at 'Root/Panel/Nope'"), std::string::npos) << error;
  EXPECT_NE(error.find("children: Play, Label"), std::string::npos) << error;
  EXPECT_TRUE(a["matches"].empty());
}

TEST_F(DriverTest, BadPathsAreMalformed) {
  // In turn: an empty segment, a slash with no name, an index one past the last Item, and "**"
  // below a name that isn't there.
  for (const char* path : {"Root//Panel", "/", "Root/Items/Item[3]", "Nope/**"}) {
    auto a = Answer(std::string("get ") + path, kExitMalformed);
    EXPECT_FALSE(a["ok"].get<bool>()) << path;
  }
}

// Up to eight "**" segments are matched; more are refused at once, `until`
// included, instead of being waited out frame by frame.
TEST_F(DriverTest, AtMostEightAnyDepthSegments) {
  auto stars = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "**/";
    return out;
  };
  // Play lies only two levels down, so the spare "**" segments match zero levels.
  EXPECT_EQ(Answer("get " + stars(8) + "Play")["name"], "Play");
  for (const std::string& line : {"get " + stars(9) + "Play", "until " + stars(50) + "Nope exists true",
                                  "until " + stars(50) + "Play active false"}) {
    SCOPED_TRACE(line.substr(0, 40));
    auto a = Answer(line, kExitMalformed);
    EXPECT_NE(a["error"].get<std::string>().find("at most 8 are allowed"), std::string::npos) << a["error"];
    // This asks the same world through a new Driver, so frame 0 shows that the refused line did
    // not step it.
    EXPECT_EQ(Answer("time")["frame"], 0) << "no frame was run";
  }
}

TEST_F(DriverTest, FindGivesPathsThatResolveBack) {
  auto a = Answer("find Icon");
  ASSERT_EQ(a["paths"].size(), 3u);
  // Each path must carry its index, as in "Root/Items/Item[0]/Icon"; without it, get would find
  // several matches and refuse.
  for (const auto& p : a["paths"]) {
    auto got = Answer("get " + p.get<std::string>());
    EXPECT_EQ(got["path"], p);
  }
  // Unlike get, find treats no match as a success with an empty list.
  EXPECT_TRUE(Answer("find Nothing")["paths"].empty());
}

TEST_F(DriverTest, QuotedPathsMayHoldSpaces) {
  world().CreateElement("Two Words", world().Find("Root"))->AddComponent<Text>().setText("hi");
  EXPECT_EQ(Answer("get \"Root/Two Words\"")["text"], "hi");
  EXPECT_EQ(Answer("expect \"**/Two Words\" text hi")["actual"], "hi");
  Answer("get \"Root/Two Words", kExitMalformed);  // unterminated quote
}

TEST_F(DriverTest, ElementsThatSurviveSceneLoadsAreAddressed) {
  Element* music = world().CreateElement("Music");
  // This has to come before the scene load below, which replaces the other elements.
  world().KeepAcrossLoads(music);
  Answer("scene 0");
  EXPECT_EQ(Answer("get Music")["path"], "Music");
  auto tree = Answer("tree 0")["tree"];
  // The tree has one entry for the loaded scene and one for the kept elements, yet the path of
  // Music names no scene.
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[1]["scene"], "Persistent");
  EXPECT_EQ(tree[1]["children"][0]["name"], "Music");
}

}  // namespace
}  // namespace ovr::driver::testing
