// The end of the customer flow. The result dialogs, the saved consequences
// and the extra-customer offer come with the level-end screen work; until
// then the level only reports that its last customer has gone.
#include "level/gameplay.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {

void Gameplay::OnGameEnd() {
  LogInfo(world().log(), "Level", "every customer of level " + std::to_string(CurrentLevel()) + " has come and gone");
}

}  // namespace ovr
