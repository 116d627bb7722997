#include "core/save_notice.h"

#include <utility>

#include "platform/world.h"

namespace ovr {

TextMessage SaveNotice::MessageFor(const StoreHealth& health) {
  // The store gives its reasons in English, each a text of the catalog.
  const std::string& given = health.saving.reason();
  const std::string reason = given.empty() ? N_("the saved progress file cannot be used") : given;
  if (health.thisRun) return MsgOfTexts("Your progress will not be saved in this game: {0}.", reason);
  return MsgOfTexts("Your progress cannot be saved right now: {0}. The game keeps it and tries again.", reason);
}

void SaveNotice::Update() {
  if (!launchMessage_.empty()) Show(Msg(std::exchange(launchMessage_, {}).c_str()));
  if (!world().store().TakeNoticeDue()) return;
  Show(MessageFor(world().store().Health()));
}

}  // namespace ovr
