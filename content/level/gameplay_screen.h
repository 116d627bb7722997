#pragma once
// The level-play screen's template (state GamePlayScene): the screen stack
// runs it for every level, so each level starts from these values.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr {

Element* BuildGameplayScreen(World& world, Element& parent);

}  // namespace ovr
