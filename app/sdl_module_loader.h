#pragma once
// Finds the SDL module (app/sdl_module.h) and loads it on first use. Headless
// runs call nothing here unless they take a screenshot.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/sdl_module.h"
#include "platform/outcome.h"

namespace ovr {

// The environment variable that names the module file to load instead of
// looking for it (packaging, tests). A bare file name is a file in the
// working folder: the library path is never searched.
constexpr const char* kSdlModuleEnv = "OVENRUSH_SDL_MODULE";

// Where the module is looked for, in order, all from the executable's real
// location (app/asset_dir.h): only $OVENRUSH_SDL_MODULE when it is set; else
// ovenrush-sdl.so beside the executable (the build tree), then in the install
// tree's module folder (lib/games/ovenrush from games/). The first that
// exists is the one checked and loaded; a refusal does not try the next.
std::vector<std::filesystem::path> SdlModuleCandidates();

// Ok when the open file `fd` may be loaded as the module: a regular file,
// owned by `player` or by root, not writable by other users, a whole shared
// library of this machine, carrying this build's identity note
// (app/build_identity.h); otherwise fails with why not.
Outcome CheckSdlModuleFile(int fd, unsigned player);

// Starts finding, checking and loading the module on a helper thread, so
// that the world can be made meanwhile; SdlModule() then waits for it. The
// thread reads the module's file and runs the dynamic loader, nothing else:
// no world state, no random draw.
void StartLoadingSdlModule();

// Ok when the module was found and passed the checks below, else fails with
// why not. After StartLoadingSdlModule() this waits for the checks only, not
// for the load; a module that passes them can still fail to load (a library
// it needs is missing), which SdlModule() then says.
Outcome CheckSdlModule();

// The module's table, loaded on the first call; the reason instead when it
// is missing, is refused by the checks above, can't be loaded, comes from
// another build, or this build has no SDL. A failure is final: later calls
// give the same reason. The file is checked and loaded through one open
// descriptor, so what was checked is what is loaded.
const Result<const SdlModuleApi*>& SdlModule();

// The game window through the module (see app/window_app.h); when the module
// can't be loaded, says why on standard error and returns 1.
int RunWindowFromModule(World& world, const Options& options, const WindowHooks& hooks);

// The driver's screenshot source through the module; nullptr, with the reason
// written to `log`, when the module or SDL's renderer can't start.
std::unique_ptr<FrameCapture> MakeHeadlessCaptureFromModule(const std::filesystem::path& assetDir, Log& log);

// SDL audio through the module, playing the clips of `clips`; without the
// module a silent backend, with a log line.
std::unique_ptr<AudioBackend> OpenAudioFromModule(Log& log, const ClipTable& clips);

}  // namespace ovr
