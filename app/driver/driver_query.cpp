// Reading elements: get, children, tree, find, expect.
#include <limits>

#include "app/driver/driver.h"
#include "app/driver/element_path.h"
#include "app/driver/element_state.h"
#include "app/driver/script_line.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::driver {

namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

// {"name", "active", "text"?, "children": [...]}; below `depth` levels the
// children are not listed and "truncated" gives their count instead.
Json TreeNode(const Element& e, uint64_t depth) {
  Json j{{"name", e.name()}, {"active", e.activeInScene()}};
  if (const auto* text = e.GetComponent<Text>()) j["text"] = text->text();
  if (e.childCount() == 0) return j;
  if (depth == 0) {
    j["truncated"] = e.childCount();
    return j;
  }
  Json kids = Json::array();
  for (std::size_t i = 0; i < e.childCount(); ++i) kids.push_back(TreeNode(*e.GetChild(i), depth - 1));
  j["children"] = std::move(kids);
  return j;
}

bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

Json Driver::Get(ScriptLine& line) {
  const std::string path = line.Next("path");
  line.End();
  return ElementState(world_, Resolve(world_, path));
}

Json Driver::Children(ScriptLine& line) {
  const std::string path = line.Next("path");
  line.End();
  Element& e = Resolve(world_, path);
  Json names = Json::array();
  for (std::size_t i = 0; i < e.childCount(); ++i) names.push_back(e.GetChild(i)->name());
  return Json{{"names", std::move(names)}};
}

// tree            every loaded scene, all levels
// tree DEPTH      every loaded scene, DEPTH levels below the top elements
// tree PATH       the subtree at PATH ("/" for every scene; "/7" for a top
//                 element named 7)
// tree PATH DEPTH
Json Driver::Tree(ScriptLine& line) {
  std::string path = "/";
  uint64_t depth = kUnlimited;
  auto first = line.NextOptional();
  auto second = line.NextOptional();
  line.End();
  if (first && !second && AllDigits(*first)) {
    depth = ParseUint64(*first, "depth");
  } else if (first) {
    path = *first;
    if (second) depth = ParseUint64(*second, "depth");
  }
  if (path != "/") return Json{{"tree", TreeNode(Resolve(world_, path), depth)}};

  Json scenes = Json::array();
  for (ovr::Scene* s : world_.loadedScenes()) {
    Json tops = Json::array();
    const Element& root = s->root();
    for (std::size_t i = 0; i < root.childCount(); ++i) tops.push_back(TreeNode(*root.GetChild(i), depth));
    scenes.push_back(Json{{"scene", s->name()}, {"index", s->buildIndex()}, {"children", std::move(tops)}});
  }
  return Json{{"tree", std::move(scenes)}};
}

Json Driver::Find(ScriptLine& line) {
  const std::string name = line.Next("name");
  line.End();
  Json paths = Json::array();
  for (Element* e : AllElements(world_))
    if (e->name() == name) paths.push_back(PathOf(world_, *e));
  return Json{{"paths", std::move(paths)}};
}

// expect PATH FIELD VALUE [TOL]; `expect store ...`, `expect scale ...` and
// `expect sounds ...` are the store, time-scale and sound forms, so top
// elements named store, scale or sounds are reached as **/NAME.
// `expect PATH exists BOOL` holds when exactly one element matches (true)
// or none does (false); several are an error either way.
Json Driver::Expect(ScriptLine& line) {
  const std::string path = line.Next("path");
  if (path == "store") return ExpectStore(line);
  if (path == "scale") return ExpectScale(line);
  if (path == "sounds") return ExpectSounds(line);
  if (path == "ads") return ExpectAds(line);
  if (path == "ad") return ExpectAd(line);
  const std::vector<PathSegment> segments = ParsePath(path);
  Expectation expectation = ReadExpectation(line);
  if (auto tol = line.NextOptional()) {
    if (expectation.field->kind != FieldKind::Number)
      Malformed("a tolerance applies to numeric fields only, not '" + std::string(expectation.field->name) + "'");
    expectation.tolerance = ParseNumber(*tol, "tolerance");
    if (expectation.tolerance < 0) Malformed("bad tolerance '" + *tol + "': must not be negative");
  }
  line.End();

  const std::vector<Element*> hits = Match(world_, segments);
  const bool exists = expectation.field->name == "exists";
  if (hits.size() > 1 || (hits.empty() && !exists)) FailNotOneElement(world_, path, segments, hits);
  const Json actual = ActualValue(world_, expectation, hits);
  if (!Holds(expectation, actual)) {
    const std::string where = hits.empty() ? path : PathOf(world_, *hits[0]);
    Failed("expect " + where + " " + std::string(expectation.field->name) + ": " + Mismatch(expectation, actual),
           Json{{"actual", actual}});
  }
  return Json{{"actual", actual}};
}

}  // namespace ovr::driver
