/*
 * Shows a message panel and hides it again through a delayed call, registered under the name the
 * derived notice supplies.
 */
#include "core/timed_notice.h"

#include <utility>

#include "platform/element.h"
#include "platform/ui.h"

namespace ovr {

TimedNotice::TimedNotice(const char* hideOperation, float showSeconds)
    : hideOperation_(hideOperation), showSeconds_(showSeconds) {
  WantUpdate();
}

void TimedNotice::Awake() {
  RegisterOperation(hideOperation_, [this] { Hide(); });
}

void TimedNotice::Show(TextMessage text) {
  if (message) message->setMessage(std::move(text));
  if (panel) panel->SetActive(true);
  // Dropping the pending call gives a repeated notice its full time again.
  CancelCalls(hideOperation_);
  CallLaterRealtime(hideOperation_, showSeconds_);
}

void TimedNotice::Hide() {
  CancelCalls(hideOperation_);
  if (panel) panel->SetActive(false);
}

}  // namespace ovr
