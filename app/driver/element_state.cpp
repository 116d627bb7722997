/*
 * Turns an element into named JSON fields and checks those fields against values written in a
 * script. One table, kFields, drives both uses: ElementState runs its readers to build a whole
 * report, while FindField hands out a single entry for an Expectation. ReadExpectation parses and
 * checks the script's text first, ActualValue then reads the field from the elements a path
 * matched, Holds compares the two and Mismatch words the difference. Null is the shared sign for a
 * missing field, and the word none is how a script asks for it.
 */
#include "app/driver/element_state.h"

#include <cxxabi.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "app/driver/element_path.h"
#include "app/driver/script_line.h"
#include "platform/component.h"
#include "platform/element.h"
#include "platform/ui.h"

namespace ovr::driver {

namespace {

// Removes every "qualifier::" from a demangled name, keeping template arguments.
std::string StripNamespaces(std::string name) {
  // This prefix has to go first: the loop below pops only letters, digits and underscores, so it
  // would stop at the closing parenthesis and leave the parenthesised text in the name.
  const std::string anonymous = "(anonymous namespace)::";
  for (auto p = name.find(anonymous); p != std::string::npos; p = name.find(anonymous)) name.erase(p, anonymous.size());
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") == 0) {
      // The qualifier has already been copied to `out`, so it is popped back to the nearest other
      // character: "ovr::Pair<ovr::Image>" becomes "Pair<Image>".
      while (!out.empty() && (std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '_'))
        out.pop_back();
      ++i;
      continue;
    }
    out.push_back(name[i]);
  }
  return out;
}

// Channels as 0..255 integers; nullopt unless "#rrggbb" or "#rrggbbaa".
std::optional<std::array<int, 4>> ParseColorText(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  // Alpha starts at 255, so "#ff0000" parses to the same channels as "#ff0000ff".
  std::array<int, 4> out{0, 0, 0, 255};
  for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data() + 1 + k * 2, s.data() + 3 + k * 2, v, 16);
    // from_chars stops at the first character that is no hex digit; without the check on `end`, a
    // pair such as "1g" would read as 1.
    if (ec != std::errc() || end != s.data() + 3 + k * 2) return std::nullopt;
    out[k] = v;
  }
  return out;
}

// Empty items are dropped, so "A,,B," gives A and B. Blanks stay part of a name.
std::vector<std::string> SplitList(std::string_view s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t comma = s.find(',', start);
    std::string_view item = s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!item.empty()) out.emplace_back(item);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// Clamps before scaling, so the result stays within two hex digits, and rounds to the nearest
// step: 0.5 gives 127.5 and so 128.
int Channel(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

double FloatValue(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return static_cast<double>(f);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

// Uses the object's dynamic type, so a Component reference still yields the derived class. The
// demangled buffer comes from malloc and is released with free; if demangling fails, the mangled
// name is used instead.
std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return StripNamespaces(status == 0 && demangled ? demangled.get() : mangled);
}

std::string ColorText(Color c) {
  char buf[16];
  // Opacity is judged after rounding, so an alpha of 0.999 becomes 255 and gets the short form.
  const int a = Channel(c.a);
  if (a == 255)
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", Channel(c.r), Channel(c.g), Channel(c.b));
  else
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", Channel(c.r), Channel(c.g), Channel(c.b), a);
  return buf;
}

namespace {

// The colour shown: the Image's, else the SpriteRenderer's, else the Text's.
Json ColorOf(const Element& e) {
  if (const auto* image = e.GetComponent<Image>()) return ColorText(image->color());
  if (const auto* sprite = e.GetComponent<SpriteRenderer>()) return ColorText(sprite->color());
  if (const auto* text = e.GetComponent<Text>()) return ColorText(text->color());
  return nullptr;
}

Json SpriteOf(const Element& e) {
  if (const auto* image = e.GetComponent<Image>()) return image->sprite();
  if (const auto* sprite = e.GetComponent<SpriteRenderer>()) return sprite->sprite();
  return nullptr;
}

// A value of the element's first T, or null without one.
template <class T, class F>
Json Read(const Element& e, F&& value) {
  const T* c = e.GetComponent<T>();
  return c ? Json(value(*c)) : Json(nullptr);
}

Json ComponentNames(const Element& e) {
  Json types = Json::array();
  for (const auto& c : e.components()) types.push_back(TypeName(*c));
  return types;
}

// In the order `get` reports them. `until` reads only its one field each frame.
constexpr FieldInfo kFields[] = {
    {"path", FieldKind::Text, [](World& w, const Element& e) -> Json { return PathOf(w, e); }},
    {"name", FieldKind::Text, [](World&, const Element& e) -> Json { return e.name(); }},
    {"tag", FieldKind::Text, [](World&, const Element& e) -> Json { return e.tag(); }},
    {"activeSelf", FieldKind::Bool, [](World&, const Element& e) -> Json { return e.activeFlag(); }},
    {"active", FieldKind::Bool, [](World&, const Element& e) -> Json { return e.activeInScene(); }},
    {"children", FieldKind::Number, [](World&, const Element& e) -> Json { return e.childCount(); }},
    {"text", FieldKind::Text, [](World&, const Element& e) { return Read<Text>(e, [](auto& t) { return t.text(); }); }},
    {"fill", FieldKind::Number,
     [](World&, const Element& e) { return Read<Image>(e, [](auto& i) { return FloatValue(i.fillAmount()); }); }},
    {"sprite", FieldKind::Text, [](World&, const Element& e) { return SpriteOf(e); }},
    {"color", FieldKind::Color, [](World&, const Element& e) { return ColorOf(e); }},
    {"interactable", FieldKind::Bool,
     [](World&, const Element& e) { return Read<Button>(e, [](auto& b) { return b.interactable(); }); }},
    {"enabled", FieldKind::Bool,
     [](World&, const Element& e) { return Read<Button>(e, [](auto& b) { return b.enabled(); }); }},
    {"x", FieldKind::Number, [](World&, const Element& e) -> Json { return FloatValue(e.worldPosition().x); }},
    {"y", FieldKind::Number, [](World&, const Element& e) -> Json { return FloatValue(e.worldPosition().y); }},
    {"scale", FieldKind::Number, [](World&, const Element& e) -> Json { return FloatValue(e.localScale().x); }},
    {"components", FieldKind::List, [](World&, const Element& e) { return ComponentNames(e); }},
    {"exists", FieldKind::Bool, nullptr},
};

}  // namespace

// The result points into the static table, so an Expectation can keep it for as long as it likes.
const FieldInfo* FindField(std::string_view name) {
  for (const auto& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

Json ElementState(World& world, const Element& e) {
  Json j = Json::object();
  for (const auto& f : kFields) {
    // `exists` has no reader, and calling its null pointer would crash.
    if (!f.read) continue;
    Json v = f.read(world, e);
    // Missing fields are left out of the report rather than written as null.
    if (!v.is_null()) j[std::string(f.name)] = std::move(v);
  }
  return j;
}

Expectation ReadExpectation(ScriptLine& line) {
  Expectation out;
  const std::string field = line.Next("field");
  out.field = FindField(field);
  if (!out.field) {
    std::string names;
    for (const auto& f : kFields) names += (names.empty() ? "" : ", ") + std::string(f.name);
    Malformed("unknown field '" + field + "' (fields: " + names + ")");
  }
  // Unquoted text takes the whole rest of the line, spaces included. A quoted value is read as one
  // argument and leaves expectsNone false, so "none" in quotes means that literal text.
  if (out.field->name == "text") {
    if (line.RestIsQuoted()) {
      out.value = line.Next("value");
    } else {
      out.value = line.Rest();
      out.expectsNone = out.value == "none";
    }
    return out;
  }
  out.value = line.Next("value");
  out.expectsNone = out.value == "none";
  // Returns before the format checks, which would otherwise reject `none` for a number or a
  // colour.
  if (out.expectsNone) return out;
  switch (out.field->kind) {
    case FieldKind::Bool:
      // Called only for the error it throws on bad text; the result is dropped, and Holds parses
      // the text again when it compares.
      ParseBool(out.value, "value");
      break;
    case FieldKind::Number:
      ParseNumber(out.value, "value");
      break;
    case FieldKind::Color:
      if (!ParseColorText(out.value)) Malformed("bad colour '" + out.value + "': expected #rrggbb or #rrggbbaa");
      break;
    case FieldKind::Text:
    case FieldKind::List:
      break;
  }
  return out;
}

Json ActualValue(World& world, const Expectation& e, const std::vector<Element*>& hits) {
  // Handled before the general read because this field has no reader. Two matches give null, so
  // neither `exists true` nor `exists false` holds then.
  if (e.field->name == "exists") return hits.size() > 1 ? Json(nullptr) : Json(hits.size() == 1);
  if (hits.size() != 1) return nullptr;
  return e.field->read(world, *hits[0]);
}

bool Holds(const Expectation& e, const Json& actual) {
  const bool expectsNone = e.expectsNone;
  // A missing field satisfies only `none`. From here on `actual` has a value, and its JSON type
  // must suit the field's kind for the get calls below.
  if (actual.is_null()) return expectsNone;
  switch (e.field->kind) {
    case FieldKind::Text:
      // There is no expectsNone test here, so unquoted `none` also accepts an element whose text
      // really is "none".
      return actual.get<std::string>() == e.value;
    case FieldKind::Bool:
      return !expectsNone && actual.get<bool>() == ParseBool(e.value, "value");
    case FieldKind::Number:
      return !expectsNone && std::fabs(actual.get<double>() - ParseNumber(e.value, "value")) <= e.tolerance;
    case FieldKind::Color:
      // Compares channels rather than text, so "#FF0000" matches "#ff0000".
      return !expectsNone && ParseColorText(actual.get<std::string>()) == ParseColorText(e.value);
    case FieldKind::List: {
      if (expectsNone) return false;
      std::vector<std::string> names = actual.get<std::vector<std::string>>();
      // Order and count matter: "Button,Image" does not match a list of Image, then Button.
      return names == SplitList(e.value);
    }
  }
  return false;
}

std::string Mismatch(const Expectation& e, const Json& actual) {
  std::string expected = e.value;
  // Quoting the expected text as JSON tells the literal "none" apart from a missing field. The
  // replace handler substitutes invalid UTF-8, where the default one would throw while the error
  // is being worded.
  if (!e.expectsNone && (e.field->kind == FieldKind::Text || e.field->kind == FieldKind::Color))
    expected = Json(e.value).dump(-1, ' ', false, Json::error_handler_t::replace);
  const std::string got = actual.is_null() ? "none" : actual.dump(-1, ' ', false, Json::error_handler_t::replace);
  return "expected " + expected + ", got " + got;
}

}  // namespace ovr::driver
