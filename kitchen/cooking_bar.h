#pragma once
// The cooking bar that the ovens and the grill share: a frame child with a
// fill image inside it, moved one step at a time by a chain of named delayed
// calls. A station's step operation cancels its own pending call, moves the
// fill one step towards the end of the phase (full once baked, empty once
// cooked or burnt) and schedules itself again, until the fill stands there.
#include "platform/element.h"
#include "platform/ui.h"

namespace ovr::cooking_bar {

// The station element's children: the bar's frame and, inside it, its fill.
inline constexpr const char* kFrame = "CookingBarBG";
inline constexpr const char* kFill = "CookingBar";
// How far one step moves the fill.
inline constexpr float kStep = 0.02f;

// The fill image of `station`'s bar, or nullptr.
Image* Fill(const Element& station);
// Shows or hides the bar and its frame.
void Show(Element& station, bool shown);
// False when the fill already stands at `end` (0 or 1); otherwise moves it
// one kStep towards `end` and returns true.
bool StepTowards(Image& fill, float end);

}  // namespace ovr::cooking_bar
