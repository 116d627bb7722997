#pragma once
// What `get` reports about an element, and how `expect` and `until` compare
// one of those fields with a value from the script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // The field of one element; null where the element has no such field.
  // nullptr for `exists`, which is read from the path.
  Json (*read)(World& world, const Element& e);
};

// nullptr for a name that is no field of `get` nor `exists`, the one field
// that `expect` and `until` read from the path rather than the element.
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
  bool expectsNone = false;  // `none` as written, not a quoted "none"
  double tolerance = 1e-6;
};

// Reads "FIELD VALUE" and checks that VALUE suits the field. For `text`,
// VALUE is the rest of the line, or a double-quoted text (which leaves room
// for arguments after it, such as until's time limit). The caller reads
// any argument after VALUE.
Expectation ReadExpectation(ScriptLine& line);

// The value of the expectation's field for the elements a path matches:
// `exists` is whether there is exactly one (null when there are several),
// any other field is read from the one element (null when missing or when
// the path matches no element or several).
Json ActualValue(World& world, const Expectation& e, const std::vector<Element*>& hits);

// Whether `actual` (the field from ElementState, null when missing) matches.
bool Holds(const Expectation& e, const Json& actual);

// "expected X, got Y" for an answer's error.
std::string Mismatch(const Expectation& e, const Json& actual);

// The JSON value of a float as its shortest decimal form (0.3, not 0.30000001).
double FloatValue(float f);

}  // namespace ovr::driver
