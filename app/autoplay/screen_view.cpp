/*
 * Answers the player's questions about the screen and makes its taps, each by an element path.
 * Keep turns a path into an entry in a shared table, and One finds that entry's element again only
 * after the world's tree version has changed. Reads and taps go through the two, so even const
 * reads may write to the table. Only the match is kept: field values are read from the element on
 * each call.
 */
#include "app/autoplay/screen_view.h"

#include <algorithm>
#include <charconv>

#include "app/driver/element_path.h"
#include "app/driver/element_state.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::autoplay {

namespace {
// The fields the player reads, looked up once (the field table is constant,
// so it is there before these are).
const driver::FieldInfo* const kActive = driver::FindField("active");
const driver::FieldInfo* const kEnabled = driver::FindField("enabled");
const driver::FieldInfo* const kInteractable = driver::FindField("interactable");
const driver::FieldInfo* const kName = driver::FindField("name");
const driver::FieldInfo* const kSprite = driver::FindField("sprite");
const driver::FieldInfo* const kFill = driver::FindField("fill");
}  // namespace

// Parents are kept before their children. On an empty table, "Root/MainMenu/Play" makes "Root"
// entry 0, "Root/MainMenu" entry 1 and itself entry 2. Entries are never removed, so an index
// stays good while the vector grows.
ScreenView::PathId ScreenView::Keep(std::string_view path) const {
  auto it = ids_.find(path);
  if (it != ids_.end()) return PathId{it->second};
  Resolved r{driver::ParsePath(path), 0, nullptr};
  // A segment that matches at any depth has no fixed parent to search below, so such a path keeps
  // parent -1 and is matched whole.
  const bool plain =
      std::none_of(r.segments.begin(), r.segments.end(), [](const driver::PathSegment& seg) { return seg.anyDepth; });
  if (plain && r.segments.size() > 1) {
    // With the leading slash dropped, "/A/B" and "A/B" share the parent entry "A".
    const std::string_view trimmed = !path.empty() && path.front() == '/' ? path.substr(1) : path;
    r.parent = Keep(trimmed.substr(0, trimmed.rfind('/'))).index;
  }
  // The id is taken after the parent is kept, because that call may append entries of its own; a
  // size read earlier could name the parent's slot.
  const auto id = static_cast<uint32_t>(paths_.size());
  paths_.push_back(std::move(r));
  ids_.emplace(std::string(path), id);
  return PathId{id};
}

Element* ScreenView::One(PathId path) const {
  // An equal version also keeps the answer "no single element", so a missing path isn't searched
  // again until the tree changes.
  if (paths_[path.index].treeVersion == world_.treeVersion()) return paths_[path.index].element.get();
  const int64_t parent = paths_[path.index].parent;
  // The parent is brought up to date first, since its element and hit count choose the way to
  // search below.
  if (parent >= 0) One(PathId{static_cast<uint32_t>(parent)});
  Resolved& r = paths_[path.index];
  std::vector<Element*> hits;
  // With several parents, each could hold a matching child, so only a match of the whole path
  // gives the right count.
  if (parent >= 0 && paths_[parent].hits <= 1) {
    // Below one element (or none): its children that the last segment picks.
    if (Element* e = paths_[parent].element.get()) {
      const driver::PathSegment& seg = r.segments.back();
      size_t seen = 0;
      // A second hit already makes the path ambiguous, so the search stops there. An index counts
      // only children of the same name, from 0: index 1 picks the second of them.
      for (size_t i = 0; i < e->childCount() && hits.size() < 2; ++i) {
        Element* c = e->GetChild(i);
        if (c->name() != seg.name) continue;
        if (!seg.index || *seg.index == seen) hits.push_back(c);
        ++seen;
      }
    }
  } else {
    hits = driver::Match(world_, r.segments);
  }
  r.hits = std::min<size_t>(hits.size(), 2);
  r.element.reset(hits.size() == 1 ? hits.front() : nullptr);
  r.treeVersion = world_.treeVersion();
  return r.element.get();
}

driver::Json ScreenView::Get(std::string_view path, std::string_view field) const {
  return Get(Keep(path), driver::FindField(field));
}

driver::Json ScreenView::Get(PathId path, const driver::FieldInfo* field) const {
  Element* e = One(path);
  return e ? Field(*e, field) : driver::Json(nullptr);
}

// One field as `get` reports it, read alone: the player looks many times a
// second, and the whole state of an element costs far more than one field.
driver::Json ScreenView::Field(const Element& e, const driver::FieldInfo* info) const {
  return info && info->read ? info->read(world_, e) : driver::Json(nullptr);
}

std::vector<std::string> ScreenView::ShownChildren(std::string_view path) const { return ShownChildren(Keep(path)); }

std::vector<std::string> ScreenView::ShownChildren(PathId path) const {
  std::vector<std::string> names;
  Element* e = One(path);
  if (!e) return names;
  for (Element* child : driver::ChildrenOf(world_, e))
    if (Field(*child, kActive) == true) names.push_back(Field(*child, kName).get<std::string>());
  return names;
}

bool ScreenView::Shown(std::string_view path) const { return Shown(Keep(path)); }
bool ScreenView::Shown(PathId path) const { return Get(path, kActive) == true; }

bool ScreenView::Pressable(std::string_view path) const { return Pressable(Keep(path)); }
bool ScreenView::Pressable(PathId path) const {
  Element* e = One(path);
  return e && Field(*e, kActive) == true && Field(*e, kEnabled) == true && Field(*e, kInteractable) == true;
}

std::string ScreenView::Sprite(std::string_view path) const { return Sprite(Keep(path)); }
std::string ScreenView::Sprite(PathId path) const {
  const driver::Json s = Get(path, kSprite);
  return s.is_string() ? s.get<std::string>() : "";
}

double ScreenView::Fill(std::string_view path) const { return Fill(Keep(path)); }
double ScreenView::Fill(PathId path) const {
  const driver::Json s = Get(path, kFill);
  return s.is_number() ? s.get<double>() : -1.0;
}

// The whole text must be a number that fits an int: "120" gives 120, while "120 " and "1,200" give
// def, as does a value out of range.
int ScreenView::Number(std::string_view path, int def) const {
  const driver::Json s = Get(path, "text");
  if (!s.is_string()) return def;
  const std::string text = s.get<std::string>();
  int value = def;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : def;
}

bool ScreenView::Tap(std::string_view path) { return Tap(Keep(path)); }

bool ScreenView::Tap(PathId path) {
  if (!Pressable(path)) return false;
  Element* e = One(path);
  if (!e) return false;
  // The path is written down before the click, which may move or destroy the element.
  if (recordTap_) recordTap_("tap " + driver::PathOf(world_, *e));
  if (!world_.input().Click(*e)) return false;
  world_.Settle();
  return true;
}

}  // namespace ovr::autoplay
