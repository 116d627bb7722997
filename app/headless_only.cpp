// A build without SDL (OVR_WITH_SDL=OFF): the game runs headless only. The
// window and the headless screenshots need SDL; here they say so.
#if !defined(OVR_HAVE_SDL)

#include <cstdio>

#include "app/headless_render.h"
#include "app/window_app.h"
#include "platform/log.h"

namespace ovr {

int RunWindow(World&, const Options&, const WindowHooks&) {
  std::fprintf(stderr,
               "ovenrush: cannot open a window: this build has no SDL (OVR_WITH_SDL=OFF).\n"
               "To run without a display use: ovenrush --headless  (add --script FILE to drive it)\n");
  return 1;
}

std::unique_ptr<FrameCapture> MakeHeadlessCapture(const std::filesystem::path&, Log& log) {
  log.Error("screenshots are not available: this build has no SDL (OVR_WITH_SDL=OFF)");
  return nullptr;
}

}  // namespace ovr

#endif
