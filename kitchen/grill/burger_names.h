#pragma once
// The child names the grill, the trays and the topping boards look up, spelt
// once for the builders and the stations alike.
#include <string_view>

#include "platform/component.h"  // Element is complete only with Component

namespace ovr::burger {

// A tray's children.
inline constexpr const char* kLock = "Lock";      // shown while the tray is locked
inline constexpr const char* kBun = "bun";        // bottom half of a bun
inline constexpr const char* kBunTop = "buntop";  // top half, shown with the bottom
inline constexpr const char* kBread = "bread";
inline constexpr const char* kPatty = "patty";
inline constexpr const char* kSalad = "salad";  // the salad board's topping

// Whether `parent`'s child `child` is shown in the scene (false without one).
inline bool Shown(const Element& parent, std::string_view child) {
  const Element* c = parent.FindChild(child);
  return c && c->activeInScene();
}

}  // namespace ovr::burger
