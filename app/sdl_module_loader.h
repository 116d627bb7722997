#pragma once
// Finds the SDL module (app/sdl_module.h) and loads it on first use. Headless
// runs call nothing here unless they take a screenshot.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sdl_module.h"

namespace ovr {

// The environment variable that names the module file to load instead of
// looking for it (packaging, tests).
constexpr const char* kSdlModuleEnv = "OVENRUSH_SDL_MODULE";

// Where the module is looked for, in order: only $OVENRUSH_SDL_MODULE when it
// is set; else ovenrush-sdl.so in the executable's folder, then the copy in the
// folder this program was built in. The first file that exists is loaded.
std::vector<std::filesystem::path> SdlModuleCandidates();

// The module's table, loaded on the first call; nullptr with `error` set when
// it is missing, can't be loaded, comes from another build, or this build has
// no SDL. A failure is final: later calls give the same error.
const SdlModuleApi* SdlModule(std::string& error);

// The game window through the module (see app/window_app.h); when the module
// can't be loaded, says why on standard error and returns 1.
int RunWindowFromModule(World& world, const Options& options, const WindowHooks& hooks);

// The driver's screenshot source through the module; nullptr, with the reason
// written to `log`, when the module or SDL's renderer can't start.
std::unique_ptr<FrameCapture> MakeHeadlessCaptureFromModule(const std::filesystem::path& assetDir, Log& log);

// SDL audio through the module; without it a silent backend, with a log line.
std::unique_ptr<AudioBackend> OpenAudioFromModule(Log& log);

}  // namespace ovr
