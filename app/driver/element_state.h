#pragma once
// What `get` reports about an element, and how `expect` and `until` compare
// one of those fields with a value from the script.
#include <optional>
#include <string>
#include <string_view>

#include "app/driver/command_error.h"
#include "platform/math.h"

namespace ovr {
class Component;
class Element;
class World;
}  // namespace ovr

namespace ovr::driver {

class ScriptLine;

enum class FieldKind { Text, Bool, Number, Color, List };

struct FieldInfo {
  std::string_view name;
  FieldKind kind;
};

// nullptr for a name that is no field of `get`.
const FieldInfo* FindField(std::string_view name);

// The fields of `get`: path, name, tag, activeSelf, active, children (count),
// and where the element has the component: text (Text), fill (Image), sprite
// (Image, else SpriteRenderer), color (Image, else SpriteRenderer, else Text),
// interactable and enabled (Button); then x, y (world position), scale (the
// element's own scale along x) and components (type names).
Json ElementState(World& world, const Element& e);

// A component's type name without namespaces, e.g. "Button".
std::string TypeName(const Component& c);

// "#rrggbb", or "#rrggbbaa" when not opaque.
std::string ColorText(Color c);

// A value to compare one field with. `value` is as written; "none" expects
// the field to be missing.
struct Expectation {
  const FieldInfo* field = nullptr;
  std::string value;
  double tolerance = 1e-6;
};

// Reads "FIELD VALUE" (for `text`, VALUE is the rest of the line) and checks
// that VALUE suits the field. The caller reads any argument after VALUE.
Expectation ReadExpectation(ScriptLine& line);

// Whether `actual` (the field from ElementState, null when missing) matches.
bool Holds(const Expectation& e, const Json& actual);

// "expected X, got Y" for an answer's error.
std::string Mismatch(const Expectation& e, const Json& actual);

// The JSON value of a float as its shortest decimal form (0.3, not 0.30000001).
double FloatValue(float f);

}  // namespace ovr::driver
