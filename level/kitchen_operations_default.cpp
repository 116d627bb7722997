// Until the kitchen half registers its delayed-call operations, the level
// screen has none of them. The kitchen half's own definition replaces this.
#include "level/gameplay.h"

namespace ovr {

__attribute__((weak)) void Gameplay::RegisterKitchenOperations() {}

}  // namespace ovr
