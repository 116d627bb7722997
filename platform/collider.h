#pragma once
// A 2D collider: marks an element as something a drag can pick up. Its
// rectangle is the element's own; switching the component off makes the
// element undraggable while leaving its taps alone.
#include "platform/component.h"

namespace ovr {

class Collider2D final : public Component {};

}  // namespace ovr
