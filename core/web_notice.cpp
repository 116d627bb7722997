#include "core/web_notice.h"

#include "platform/element.h"
#include "platform/ui.h"
#include "platform/url_opener.h"
#include "platform/world.h"

namespace ovr {

namespace {
constexpr const char* kHideOperation = "HideWebNotice";
}

WebNotice::WebNotice() { WantUpdate(); }

void WebNotice::Awake() {
  RegisterOperation(kHideOperation, [this] { Hide(); });
}

void WebNotice::Update() {
  if (world().urls().TakeFailures() == 0) return;
  if (message) message->setMessage(Msg(kMessage));
  if (panel) panel->SetActive(true);
  CancelCalls(kHideOperation);
  CallLaterRealtime(kHideOperation, kShowSeconds);
}

void WebNotice::Hide() {
  CancelCalls(kHideOperation);
  if (panel) panel->SetActive(false);
}

}  // namespace ovr
