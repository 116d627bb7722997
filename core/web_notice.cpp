/*
 * Shows one notice in any frame whose failure count is not zero.
 */
#include "core/web_notice.h"

#include "platform/url_opener.h"
#include "platform/world.h"

namespace ovr {

void WebNotice::Update() {
  if (world().urls().TakeFailures() == 0) return;
  Show(Msg(kMessage));
}

}  // namespace ovr
