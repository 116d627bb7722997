#pragma once
// The terms-and-consent panel, the same in both scenes: what the player
// agrees to in plain words, a link to the privacy policy, and yes and no.
// Built hidden; its SplashManage shows it.
#include "frontend/splash_manage.h"
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

Element* BuildTermsPanel(World& world, Element& parent, SplashManage& splash);

}  // namespace ovr::screens
