// The level screen without a kitchen: used until the kitchen half's own
// BuildKitchen is linked in, which replaces this one.
#include "content/level/kitchen_hook.h"

namespace ovr {

__attribute__((weak)) void BuildKitchen(World&, Element&, Gameplay&) {}

}  // namespace ovr
