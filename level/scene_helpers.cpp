/*
 * Turns label text into numbers and numbers into text, and reaches elements, pictures and tweens
 * through null checks. Both readers trim the text, parse it and accept the result only if the
 * parse consumed the whole string, so bad input gives a logged 0 and not a partial number. Writing
 * to a missing label or to an element without a picture only logs a warning.
 */
#include "level/scene_helpers.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

// The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

int LabelInt(World& world, const Handle<Text>& label, std::string_view what) {
  if (!label) {
    LogError(world.log(), "Level", "label '" + std::string(what) + "' is missing; reading 0");
    return 0;
  }
  std::string_view s = Trim(label->text());
  // from_chars takes a minus but not a plus, so one leading plus is dropped: "+5" reads 5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // "12a" stops at the a, so end falls short and the whole text is rejected; a value too large for
  // int sets ec.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
    LogError(world.log(), "Level",
             "label '" + std::string(what) + "' reads \"" + label->text() + "\", not a whole number; reading 0");
    return 0;
  }
  return value;
}

float LabelFloat(World& world, const Handle<Text>& label, std::string_view what) {
  if (!label) {
    LogError(world.log(), "Level", "label '" + std::string(what) + "' is missing; reading 0");
    return 0;
  }
  std::string s(Trim(label->text()));
  char* end = nullptr;
  // strtof sets errno on overflow but does not clear it, so a stale ERANGE would reject a good
  // number.
  errno = 0;
  float value = std::strtof(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) {
    LogError(world.log(), "Level",
             "label '" + std::string(what) + "' reads \"" + label->text() + "\", not a number; reading 0");
    return 0;
  }
  return value;
}

void SetLabelText(World& world, const Handle<Text>& label, std::string text, std::string_view what) {
  if (!label) {
    LogWarning(world.log(), "Level", "label '" + std::string(what) + "' is missing; \"" + text + "\" not shown");
    return;
  }
  label->setText(std::move(text));
}

std::string FormatGeneral(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  return buf;
}

void SetShown(const Handle<Element>& e, bool shown) { SetShown(e.get(), shown); }

void SetShown(Element* e, bool shown) {
  if (e) e->SetActive(shown);
}

std::string SpriteOf(const Element& e) {
  if (auto* img = e.GetComponent<Image>()) return img->sprite();
  if (auto* sr = e.GetComponent<SpriteRenderer>()) return sr->sprite();
  return {};
}

void SetSpriteOf(Element& e, const std::string& sprite) {
  if (auto* img = e.GetComponent<Image>()) {
    img->setSprite(sprite);
  } else if (auto* sr = e.GetComponent<SpriteRenderer>()) {
    sr->setSprite(sprite);
  } else {
    LogWarning(e.world().log(), "Level", "element '" + e.Path() + "' has no picture to show " + sprite);
  }
}

void RestartForward(Tween* tween) {
  if (!tween) return;
  tween->Restart();
  tween->PlayForward();
}

}  // namespace ovr
