#pragma once
// The screens' scene (build index 1): the four run-wide services with their
// scene values, the element tagged "Root" under which the screen stack places
// its screen copies, the screen table, and the effect elements.
#include <vector>

#include "core/menu_manager.h"
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

inline constexpr int kScreensSceneIndex = 1;
inline constexpr float kTipValue = 0.2f;  // a full-patience tip of 50 units pays 10 coins

// The screen templates by state.
std::vector<MenuEntry> ScreenTable();

void BuildScreensScene(World& world, Element& stage);

}  // namespace ovr::screens
