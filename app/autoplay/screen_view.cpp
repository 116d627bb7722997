#include "app/autoplay/screen_view.h"

#include <charconv>

#include "app/driver/element_path.h"
#include "app/driver/element_state.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::autoplay {

namespace {

Element* One(World& world, std::string_view path) {
  const auto hits = driver::Match(world, driver::ParsePath(path));
  return hits.size() == 1 ? hits.front() : nullptr;
}

}  // namespace

driver::Json ScreenView::Get(std::string_view path) const {
  Element* e = One(world_, path);
  return e ? driver::ElementState(world_, *e) : driver::Json(nullptr);
}

std::vector<std::string> ScreenView::ShownChildren(std::string_view path) const {
  std::vector<std::string> names;
  Element* e = One(world_, path);
  if (!e) return names;
  for (Element* child : driver::ChildrenOf(world_, e)) {
    const driver::Json s = driver::ElementState(world_, *child);
    if (s.value("active", false)) names.push_back(s.value("name", ""));
  }
  return names;
}

bool ScreenView::Shown(std::string_view path) const {
  const driver::Json s = Get(path);
  return s.is_object() && s.value("active", false);
}

bool ScreenView::Pressable(std::string_view path) const {
  const driver::Json s = Get(path);
  return s.is_object() && s.value("active", false) && s.value("enabled", false) && s.value("interactable", false);
}

std::string ScreenView::Sprite(std::string_view path) const {
  const driver::Json s = Get(path);
  return s.is_object() && s.contains("sprite") && s["sprite"].is_string() ? s["sprite"].get<std::string>() : "";
}

double ScreenView::Fill(std::string_view path) const {
  const driver::Json s = Get(path);
  return s.is_object() && s.contains("fill") && s["fill"].is_number() ? s["fill"].get<double>() : -1.0;
}

int ScreenView::Number(std::string_view path, int def) const {
  const driver::Json s = Get(path);
  if (!s.is_object() || !s.contains("text") || !s["text"].is_string()) return def;
  const std::string text = s["text"].get<std::string>();
  int value = def;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : def;
}

bool ScreenView::Tap(std::string_view path) {
  if (!Pressable(path)) return false;
  Element* e = One(world_, path);
  if (!e || !world_.input().Click(*e)) return false;
  world_.Settle();
  return true;
}

}  // namespace ovr::autoplay
