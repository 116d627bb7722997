#include "app/autoplay/screen_view.h"

#include <charconv>

#include "app/driver/element_path.h"
#include "app/driver/element_state.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::autoplay {

Element* ScreenView::One(std::string_view path) const {
  auto it = paths_.find(path);
  if (it == paths_.end()) it = paths_.emplace(std::string(path), Resolved{driver::ParsePath(path), 0, nullptr}).first;
  Resolved& r = it->second;
  if (r.treeVersion != world_.treeVersion()) {
    const auto hits = driver::Match(world_, r.segments);
    r.element.reset(hits.size() == 1 ? hits.front() : nullptr);
    r.treeVersion = world_.treeVersion();
  }
  return r.element.get();
}

driver::Json ScreenView::Get(std::string_view path, std::string_view field) const {
  Element* e = One(path);
  return e ? Field(*e, field) : driver::Json(nullptr);
}

// One field as `get` reports it, read alone: the player looks many times a
// second, and the whole state of an element costs far more than one field.
driver::Json ScreenView::Field(const Element& e, std::string_view field) const {
  const driver::FieldInfo* info = driver::FindField(field);
  return info && info->read ? info->read(world_, e) : driver::Json(nullptr);
}

std::vector<std::string> ScreenView::ShownChildren(std::string_view path) const {
  std::vector<std::string> names;
  Element* e = One(path);
  if (!e) return names;
  for (Element* child : driver::ChildrenOf(world_, e))
    if (Field(*child, "active") == true) names.push_back(Field(*child, "name").get<std::string>());
  return names;
}

bool ScreenView::Shown(std::string_view path) const { return Get(path, "active") == true; }

bool ScreenView::Pressable(std::string_view path) const {
  Element* e = One(path);
  return e && Field(*e, "active") == true && Field(*e, "enabled") == true && Field(*e, "interactable") == true;
}

std::string ScreenView::Sprite(std::string_view path) const {
  const driver::Json s = Get(path, "sprite");
  return s.is_string() ? s.get<std::string>() : "";
}

double ScreenView::Fill(std::string_view path) const {
  const driver::Json s = Get(path, "fill");
  return s.is_number() ? s.get<double>() : -1.0;
}

int ScreenView::Number(std::string_view path, int def) const {
  const driver::Json s = Get(path, "text");
  if (!s.is_string()) return def;
  const std::string text = s.get<std::string>();
  int value = def;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : def;
}

bool ScreenView::Tap(std::string_view path) {
  if (!Pressable(path)) return false;
  Element* e = One(path);
  if (!e) return false;
  if (recordTap_) recordTap_("tap " + driver::PathOf(world_, *e));
  if (!world_.input().Click(*e)) return false;
  world_.Settle();
  return true;
}

}  // namespace ovr::autoplay
