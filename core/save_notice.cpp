#include "core/save_notice.h"

#include <utility>

#include "platform/element.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

namespace {
constexpr const char* kHideOperation = "HideSaveNotice";
}

SaveNotice::SaveNotice() { WantUpdate(); }

std::string SaveNotice::MessageFor(const StoreHealth& health) {
  const std::string reason = health.reason.empty() ? "the saved progress file cannot be used" : health.reason;
  if (health.thisRun) return "Your progress will not be saved in this game: " + reason + ".";
  return "Your progress cannot be saved right now: " + reason + ". The game keeps it and tries again.";
}

void SaveNotice::Awake() {
  RegisterOperation(kHideOperation, [this] { Hide(); });
}

void SaveNotice::Update() {
  if (!launchMessage_.empty()) Show(std::exchange(launchMessage_, {}));
  if (!world().store().TakeNoticeDue()) return;
  Show(MessageFor(world().store().Health()));
}

void SaveNotice::Show(const std::string& text) {
  if (message) message->setText(text);
  if (panel) panel->SetActive(true);
  CancelCalls(kHideOperation);
  CallLaterRealtime(kHideOperation, kShowSeconds);
}

void SaveNotice::Hide() {
  CancelCalls(kHideOperation);
  if (panel) panel->SetActive(false);
}

}  // namespace ovr
