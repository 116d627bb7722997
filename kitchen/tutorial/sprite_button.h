#pragma once
// A tappable world sprite: a button on a kitchen element rather than on a
// menu. Taps reach it like any button; removing the component stops them.
#include "platform/ui.h"

namespace ovr {

class SpriteButton : public Button {};

}  // namespace ovr
