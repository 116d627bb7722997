// The module's entry: the table of what the SDL side offers the executable,
// and the build identity note the loader reads before loading it.
#include "app/build_identity.h"
#include "app/headless_render.h"
#include "app/sdl_module.h"
#include "app/window_app.h"
#include "platform/sdl/sdl_audio.h"

namespace {

// A section whose name starts with ".note" is an ELF note; the linker gives
// it a note segment, which the loader finds through the program headers.
[[gnu::section(".note.ovenrush.identity"), gnu::used, gnu::aligned(4)]] const ovr::IdentityNote kIdentityNote =
    ovr::MakeIdentityNote();

}  // namespace

extern "C" __attribute__((visibility("default"))) const ovr::SdlModuleApi* ovr_sdl_module() {
  static const ovr::SdlModuleApi api = [] {
    ovr::SdlModuleApi a;
    a.version = ovr::kSdlModuleVersion;
    a.sizes = ovr::kSdlModuleSizes;
    a.runWindow = &ovr::RunWindow;
    a.makeHeadlessCapture = &ovr::MakeHeadlessCapture;
    a.openAudio = &ovr::SdlAudioBackend::Open;
    return a;
  }();
  return &api;
}
