/*
 * Pairs clip names with the recipe functions that make them, so a caller holding the table can
 * produce a clip by its name. The names are repeated in each recipe's call to Finish, so a rename
 * has to be made in both places, upper and lower case included.
 */
#include "content/sound/game_clips.h"

#include "content/sound/recipes.h"

namespace ovr {

// The table is built on the first call and then shared: later calls return the same object, which
// lives until the program ends.
const ClipTable& GameClips() {
  // The short effects first, then the tunes: the backend loads them in this order.
  static const ClipTable table{.clips =
                                   {
                                       {"click", sound::Click},
                                       {"Tap", sound::Tap},
                                       {"sparkle", sound::Sparkle},
                                       {"itemTrash", sound::ItemTrash},
                                       {"refused", sound::Refused},
                                       {"orderComplete", sound::OrderComplete},
                                       {"burn", sound::Burn},
                                       {"ovenDone", sound::OvenDone},
                                       {"star", sound::Star},
                                       {"levelPass", sound::LevelPass},
                                       {"levelFail", sound::LevelFail},
                                       {"menuMusic", sound::MenuMusic},
                                       {"levelMusic", sound::LevelMusic},
                                       {"ovenLoop", sound::OvenLoop},
                                   },
                               .placeholder = sound::Placeholder};
  return table;
}

}  // namespace ovr
