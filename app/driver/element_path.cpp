#include "app/driver/element_path.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>
#include <utility>

#include "app/driver/command_error.h"
#include "platform/element.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace ovr::driver {

namespace {

constexpr std::size_t kListedMatches = 10;
// Each "**" widens the walk to a whole subtree, and `until` matches its path
// every frame: a path of dozens of them took seconds to wait out. No real
// path needs more than a few.
constexpr std::size_t kMaxAnyDepthSegments = 8;

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Never fails: text that does not fit the index form is taken whole as a name.
PathSegment ParseSegment(std::string_view seg) {
  PathSegment out;
  if (seg == "**") {
    out.anyDepth = true;
    return out;
  }
  // "Name[k]": a trailing bracketed decimal index. Anything else is a plain name.
  if (seg.size() >= 4 && seg.back() == ']') {
    // The last bracket counts, so `A[1][2]` is index 2 of the name `A[1]`. The conditions demand a
    // name before the bracket and at least one character inside. For `Name[2]` the size is 7 and
    // the bracket is at 4, which leaves 7 - 4 - 2 = 1 digit.
    auto open = seg.rfind('[');
    if (open != std::string_view::npos && open > 0 && open + 2 < seg.size()) {
      std::string_view digits = seg.substr(open + 1, seg.size() - open - 2);
      std::size_t k = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
      // The whole bracket must be consumed and fit the type, so `Name[2x]` or an overflowing
      // number stays a plain name.
      if (ec == std::errc() && end == digits.data() + digits.size()) {
        out.name = std::string(seg.substr(0, open));
        out.index = k;
        return out;
      }
    }
  }
  out.name = std::string(seg);
  return out;
}

// Elements among `siblings` that the segment picks.
void PickNamed(const std::vector<Element*>& siblings, const PathSegment& seg, std::vector<Element*>& out) {
  // Counts siblings of the right name only, from zero: among A, B, A the segment `A[1]` picks the
  // third. The list must hold the children of a single parent, or the index loses its meaning.
  std::size_t seen = 0;
  for (Element* c : siblings) {
    if (c->name() != seg.name) continue;
    if (!seg.index || *seg.index == seen) out.push_back(c);
    ++seen;
  }
}

// Where a path leads, walked segment by segment; nullptr among the nodes
// stands for the virtual parent of the top elements. The walk stops at the
// first segment that leads nowhere, so it also tells how far a path got.
struct Walk {
  // Never empty: it starts with the null parent and is replaced only by a list that has entries,
  // so nodes[0] can be read without a test.
  std::vector<const Element*> nodes;  // where the walk stands, without repeats
  std::size_t segments = 0;           // how many segments it has taken
};

// For `A/B/C` where B has no child C, the result is segments 2 with the nodes still at B. Callers
// must compare segments with the path's length before they treat the nodes as matches.
Walk WalkPath(World& world, const std::vector<PathSegment>& path) {
  Walk walk;
  walk.nodes.push_back(nullptr);
  for (const PathSegment& seg : path) {
    std::vector<const Element*> next;
    std::unordered_set<const Element*> seen;
    auto add = [&](const Element* e) {
      if (seen.insert(e).second) next.push_back(e);
    };
    if (seg.anyDepth) {
      // Zero or more levels: every node and everything below it.
      std::vector<const Element*> stack(walk.nodes.rbegin(), walk.nodes.rend());
      // Start nodes and children are pushed in reverse, so they come off the stack in tree order,
      // parents first.
      while (!stack.empty()) {
        const Element* e = stack.back();
        stack.pop_back();
        if (seen.count(e)) continue;
        add(e);
        auto kids = ChildrenOf(world, e);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
      }
    } else {
      std::vector<Element*> picked;
      for (const Element* e : walk.nodes) {
        picked.clear();
        PickNamed(ChildrenOf(world, e), seg, picked);
        for (Element* c : picked) add(c);
      }
    }
    // Leaving before the assignment keeps the last nodes that were reached, which NoMatchHint
    // describes.
    if (next.empty()) break;
    walk.nodes = std::move(next);
    ++walk.segments;
  }
  return walk;
}

void CollectTree(Element* e, std::vector<Element*>& out) {
  out.push_back(e);
  for (std::size_t i = 0; i < e->childCount(); ++i) CollectTree(e->GetChild(i), out);
}

std::string JoinSegments(const std::vector<PathSegment>& path, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += '/';
    if (path[i].anyDepth) {
      out += "**";
    } else {
      out += path[i].name;
      if (path[i].index) out += "[" + std::to_string(*path[i].index) + "]";
    }
  }
  return out;
}

// Why nothing matched: how far the path got, and what is there.
std::string NoMatchHint(World& world, const std::vector<PathSegment>& path) {
  // The path is walked again here, because MatchNames does not record how far it got.
  const Walk walk = WalkPath(world, path);
  const bool atTop = walk.nodes.size() == 1 && walk.nodes[0] == nullptr;
  // After a `**` the nodes include the null parent, which is no element and must not be counted.
  const std::size_t elements = walk.nodes.size() - std::count(walk.nodes.begin(), walk.nodes.end(), nullptr);
  // Several nodes would make a list of children too long, so only their number and the segment
  // that failed are named. The segment test guards the read of path[walk.segments].
  if (!atTop && walk.nodes.size() > 1 && walk.segments < path.size())
    return "; " + Quoted(JoinSegments(path, walk.segments)) + " matches " + std::to_string(elements) +
           " elements, none with a child " + Quoted(JoinSegments({path[walk.segments]}, 1));
  std::vector<Element*> kids = ChildrenOf(world, walk.nodes[0]);
  std::string names;
  for (std::size_t i = 0; i < kids.size() && i < kListedMatches; ++i) names += (i ? ", " : "") + kids[i]->name();
  if (kids.size() > kListedMatches) names += ", ...";
  if (atTop) return "; top elements: " + (names.empty() ? std::string("none") : names);
  return "; " + Quoted(PathOf(world, *walk.nodes[0])) + " has " +
         (names.empty() ? std::string("no children") : "children: " + names);
}

}  // namespace

std::vector<PathSegment> ParsePath(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) Malformed("empty path");
  std::vector<PathSegment> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) Malformed("empty segment in path " + Quoted(path));
    out.push_back(ParseSegment(seg));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  const auto anyDepth =
      static_cast<std::size_t>(std::count_if(out.begin(), out.end(), [](const PathSegment& s) { return s.anyDepth; }));
  if (anyDepth > kMaxAnyDepthSegments)
    Malformed("path " + Quoted(path) + " has " + std::to_string(anyDepth) + " '**' segments; at most " +
              std::to_string(kMaxAnyDepthSegments) + " are allowed");
  return out;
}

// The scene roots themselves are left out. Top elements of all scenes form one list of siblings,
// so if two scenes each have a single top A, `A[1]` is the one in the later scene.
std::vector<Element*> TopElements(World& world) {
  std::vector<Element*> out;
  for (Scene* s : world.loadedScenes()) {
    Element& root = s->root();
    for (std::size_t i = 0; i < root.childCount(); ++i) out.push_back(root.GetChild(i));
  }
  return out;
}

std::vector<Element*> ChildrenOf(World& world, const Element* e) {
  if (!e) return TopElements(world);
  std::vector<Element*> out;
  out.reserve(e->childCount());
  for (std::size_t i = 0; i < e->childCount(); ++i) out.push_back(e->GetChild(i));
  return out;
}

// Parents come before their children, scene by scene. Match relies on this order for its results.
std::vector<Element*> AllElements(World& world) {
  std::vector<Element*> out;
  for (Element* top : TopElements(world)) CollectTree(top, out);
  return out;
}

namespace {

// Calls f on each child of `e`, or on each top element for nullptr.
template <class F>
void EachChild(World& world, const Element* e, F&& f) {
  if (e) {
    // Walks the live children without copying them, so f must not add or remove any.
    for (std::size_t i = 0; i < e->childCount(); ++i) f(e->GetChild(i));
    return;
  }
  for (Scene* s : world.loadedScenes())
    for (std::size_t i = 0; i < s->root().childCount(); ++i) f(s->root().GetChild(i));
}

// A path of names only. Each step picks among the children of distinct
// elements, so the picks are distinct and, all being at one depth, already
// in tree order: no set and no walk of the whole tree, which matters to
// `until`, which matches its path every frame.
std::vector<Element*> MatchNames(World& world, const std::vector<PathSegment>& path) {
  // Without this an empty path would return the starting null pointer as if it were an element.
  if (path.empty()) return {};
  std::vector<Element*> nodes{nullptr}, next;
  for (const PathSegment& seg : path) {
    next.clear();
    for (const Element* parent : nodes) {
      // The same index rule as in PickNamed, restarted for each parent; the two must stay alike,
      // or a path would change its meaning when a `**` is added.
      std::size_t seen = 0;
      EachChild(world, parent, [&](Element* c) {
        if (c->name() != seg.name) return;
        if (!seg.index || *seg.index == seen) next.push_back(c);
        ++seen;
      });
    }
    if (next.empty()) return {};
    nodes.swap(next);
  }
  return nodes;
}

}  // namespace

std::vector<Element*> Match(World& world, const std::vector<PathSegment>& path) {
  if (std::none_of(path.begin(), path.end(), [](const PathSegment& s) { return s.anyDepth; }))
    return MatchNames(world, path);
  Walk walk = WalkPath(world, path);
  std::vector<Element*> out;
  // An unfinished walk still holds the nodes of its last good segment, which are not matches.
  if (walk.segments < path.size()) return out;
  std::unordered_set<const Element*> found(walk.nodes.begin(), walk.nodes.end());
  // A path ending in `**` also reaches the null parent, which must not be returned.
  found.erase(nullptr);
  // A single match needs no sorting, which saves the pass over the whole tree below. That pass is
  // there because the walk's order need not be tree order.
  if (found.size() == 1) {
    out.push_back(const_cast<Element*>(*found.begin()));
    return out;
  }
  for (Element* e : AllElements(world))
    if (found.count(e)) out.push_back(e);
  return out;
}

std::string PathOf(World& world, const Element& e) {
  std::vector<const Element*> chain;
  for (const Element* p = &e; p; p = p->parent()) chain.push_back(p);
  std::reverse(chain.begin(), chain.end());
  std::string out;
  const Element* parent = nullptr;
  for (const Element* step : chain) {
    std::vector<Element*> siblings = ChildrenOf(world, parent);
    // The index is the number of same-named siblings before this one, counted as PickNamed does.
    // Among A, B, A the last is written `A[1]` and B stays bare, since an index is added only
    // where a name repeats.
    std::size_t same = 0;
    std::size_t index = 0;
    for (Element* s : siblings) {
      if (s->name() != step->name()) continue;
      if (s == step) index = same;
      ++same;
    }
    if (!out.empty()) out += '/';
    out += step->name();
    if (same > 1) out += "[" + std::to_string(index) + "]";
    parent = step;
  }
  return out;
}

// Meant for zero hits or several; with exactly one the wording would make no sense.
std::string NotOneElement(World& world, std::string_view path, const std::vector<PathSegment>& segments,
                          const std::vector<Element*>& hits) {
  if (hits.empty()) return "no element at " + Quoted(path) + NoMatchHint(world, segments);
  std::string why = "path " + Quoted(path) + " matches " + std::to_string(hits.size()) + " elements:";
  for (std::size_t i = 0; i < hits.size() && i < kListedMatches; ++i) why += " " + PathOf(world, *hits[i]);
  if (hits.size() > kListedMatches) why += " ...";
  return why;
}

void FailNotOneElement(World& world, std::string_view path, const std::vector<PathSegment>& segments,
                       const std::vector<Element*>& hits) {
  Json matches = Json::array();
  for (std::size_t i = 0; i < hits.size() && i < kListedMatches; ++i) matches.push_back(PathOf(world, *hits[i]));
  Malformed(NotOneElement(world, path, segments, hits), Json{{"matches", matches}});
}

// The reference lasts only as long as the element, so callers take what they need before running
// anything that may destroy it. The missing return relies on FailNotOneElement not coming back.
Element& Resolve(World& world, std::string_view path) {
  auto segments = ParsePath(path);
  auto hits = Match(world, segments);
  if (hits.size() == 1) return *hits[0];
  FailNotOneElement(world, path, segments, hits);
}

}  // namespace ovr::driver
