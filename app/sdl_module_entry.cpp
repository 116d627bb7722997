// The module's entry: the table of what the SDL side offers the executable.
#include "app/headless_render.h"
#include "app/sdl_module.h"
#include "app/window_app.h"
#include "platform/sdl/sdl_audio.h"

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
