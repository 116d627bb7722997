/*
 * Shows a panel's note and hides it again through a named delayed call.
 */
#include "level/no_video_note.h"

#include "platform/element.h"

namespace ovr {

NoVideoNote::NoVideoNote() {
  RegisterOperation(kHide, [this] { Hide(); });
}

void NoVideoNote::Show() {
  if (Element* e = note.get()) e->SetActive(true);
  // Drops a pending hide, so a repeated tap gets the full two seconds.
  CancelCalls(kHide);
  CallLaterRealtime(kHide, kSeconds);
}

void NoVideoNote::Hide() {
  if (Element* e = note.get()) e->SetActive(false);
}

}  // namespace ovr
