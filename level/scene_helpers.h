#pragma once
// Helpers for reading and writing scene data that may be missing or
// malformed: each logs a clear message and falls back safely instead of
// failing, so a broken template never crashes level play.
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class World;
class Tween;

// A label's text as a decimal integer (surrounding blanks allowed). A missing
// label or a non-numeric text logs an error and reads as 0.
int LabelInt(World& world, const Handle<Text>& label, std::string_view what);
// A label's text as a real number; 0 on a missing label or bad text.
float LabelFloat(World& world, const Handle<Text>& label, std::string_view what);
// Sets a label's text; a missing label logs a warning.
void SetLabelText(World& world, const Handle<Text>& label, std::string text, std::string_view what);

// A single-precision number in the general format with at most 7 significant
// digits and no grouping ("542.5", "1.234568E+07").
std::string FormatGeneral(float value);

// Shows or hides an element that may be missing (nothing happens then).
void SetShown(const Handle<Element>& e, bool shown);
void SetShown(Element* e, bool shown);

// The picture of an element: its Image, else its SpriteRenderer ("" if none).
std::string SpriteOf(const Element& e);
void SetSpriteOf(Element& e, const std::string& sprite);

// The k-th (from 0) tween of type T on the element, or nullptr.
template <class T>
T* NthComponent(const Element& e, std::size_t k) {
  auto all = e.GetComponents<T>();
  return k < all.size() ? all[k] : nullptr;
}

// Restarts a tween from its beginning and plays it forward (nullptr: nothing).
void RestartForward(Tween* tween);

}  // namespace ovr
