#pragma once
// The settings panel's tree, and the settings screen of the stack that holds
// it (state Settings). The level's pause dialog builds the same panel, without
// the reset row (content/level/dialogs.cpp).
#include "platform/element.h"
#include "platform/world.h"

namespace ovr {
class SettingsPanel;
}

namespace ovr::screens {

// Whether the panel offers "Reset progress" (the start screen's settings only).
enum class ResetRow { Shown, LeftOut };

// The panel "SettingsPanel" under `parent`: backdrop, rows, pages. The owner
// sets its onClose.
SettingsPanel& BuildSettingsPanel(World& world, Element& parent, ResetRow reset);

// The screen registered under GameState::Settings.
Element* BuildSettingsScreen(World& world, Element& parent);

}  // namespace ovr::screens
