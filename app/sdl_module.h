#pragma once
// The SDL side of the game (the window, headless screenshots through SDL's
// software renderer, SDL audio) is built as a shared module, ovenrush-sdl.so,
// that the executable loads only when one of them is asked for: a headless
// run that takes no screenshot never loads SDL or the ~85 libraries behind it.
//
// The module resolves the engine's symbols from the executable (which exports
// them), so both share one copy of the engine; what crosses is this table.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/cli.h"
#include "app/frame_capture.h"
#include "app/window_app.h"
#include "platform/audio.h"
#include "platform/audio_synth.h"
#include "platform/world.h"

namespace ovr {

class Log;

// Raised whenever the table or the types it passes change shape.
constexpr uint32_t kSdlModuleVersion = 2;
// The function the executable looks up in the module; it returns the table.
constexpr const char* kSdlModuleEntry = "ovr_sdl_module";
// The module's file name, beside the executable.
constexpr const char* kSdlModuleFile = "ovenrush-sdl.so";

struct SdlModuleApi {
  uint32_t version = 0;  // kSdlModuleVersion as the module was built
  // The sizes of the types that cross, as the module saw them: a module from
  // another build of the game is refused instead of misread (kSdlModuleSizes).
  uint64_t sizes = 0;
  int (*runWindow)(World& world, const Options& options, const WindowHooks& hooks) = nullptr;
  std::unique_ptr<FrameCapture> (*makeHeadlessCapture)(const std::filesystem::path& assetDir, Log& log) = nullptr;
  std::unique_ptr<AudioBackend> (*openAudio)(Log& log, const ClipTable& clips) = nullptr;
};

// The sizes of World, Options and WindowHooks in one number, a constant that
// the module and the executable each take from the headers they were built with.
inline constexpr uint64_t kSdlModuleSizes =
    (uint64_t{sizeof(World)} << 32) ^ (uint64_t{sizeof(Options)} << 16) ^ uint64_t{sizeof(WindowHooks)};

using SdlModuleEntryFn = const SdlModuleApi* (*)();

}  // namespace ovr
