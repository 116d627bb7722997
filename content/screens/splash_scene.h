#pragma once
// The splash scene (build index 0): the title over the cafe backdrop with a
// bar that fills while the screens' scene is on its way, and, on the first
// launch, the terms-and-consent panel over it.
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

inline constexpr int kSplashSceneIndex = 0;

void BuildSplashScene(World& world, Element& stage);

}  // namespace ovr::screens
