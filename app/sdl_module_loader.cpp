/*
 * Finds the SDL module, checks it and hands out its function table. SdlModule runs Load once and
 * keeps the outcome; the window, capture and audio functions ask it for the table, then forward
 * the call or report the error in their own way. Load picks a file, inspects it, opens it, looks
 * up the entry and compares the build, stopping at the first failure. Without
 * OVR_SDL_MODULE_BUILD_PATH, Load is a stub that returns an error.
 */
#include "app/sdl_module_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/elf_check.h"
#include "app/frame_capture.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace ovr {
namespace {

struct Loaded {
  const SdlModuleApi* api = nullptr;
  std::string error;
};

#if !defined(OVR_SDL_MODULE_BUILD_PATH)
Loaded Load() { return {nullptr, "this build has no SDL (OVR_WITH_SDL=OFF)"}; }
#else
std::string FromFile(const std::filesystem::path& file, const std::string& why) {
  return "the SDL module " + file.string() + " " + why;
}

Loaded Load() {
  const std::vector<std::filesystem::path> candidates = SdlModuleCandidates();
  std::filesystem::path file;
  std::error_code ec;
  // The first existing file is final: if it fails a later check, the next candidate is not tried.
  for (const auto& c : candidates) {
    if (std::filesystem::exists(c, ec)) {
      file = c;
      break;
    }
  }
  if (file.empty()) {
    std::string where;
    for (const auto& c : candidates) where += (where.empty() ? "" : " or ") + c.string();
    return {nullptr, "the SDL module was not found (looked for " + where + ")"};
  }
  // Runs before dlopen, so a file with a problem found here is reported without being loaded.
  if (std::string problem = SharedObjectProblem(file); !problem.empty()) return {nullptr, FromFile(file, problem)};
  // Never closed: the window, the audio backend and the capture it makes live
  // until the program ends.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW binds the module's symbols during loading, so a missing engine function shows up here
  // and not at its first call in the middle of a run.
  if (!handle) {
    const char* why = dlerror();
    return {nullptr, FromFile(file, std::string("could not be loaded: ") + (why ? why : "unknown error"))};
  }
  auto entry = reinterpret_cast<SdlModuleEntryFn>(dlsym(handle, kSdlModuleEntry));
  if (!entry) return {nullptr, FromFile(file, std::string("has no ") + kSdlModuleEntry + "; it is not this game's")};
  const SdlModuleApi* api = entry();
  // The version and sizes are compared before any function is called through the table, since a
  // different layout of World, Options or WindowHooks would make both sides read the same object
  // differently.
  if (!api || api->version != kSdlModuleVersion || api->sizes != kSdlModuleSizes || !api->runWindow ||
      !api->makeHeadlessCapture || !api->openAudio)
    return {nullptr, FromFile(file, "comes from another build of the game; rebuild it with this one")};
  return {api, {}};
}
#endif

}  // namespace

std::vector<std::filesystem::path> SdlModuleCandidates() {
  // An empty value counts as unset. A forced path is the sole candidate, so a wrong one gives an
  // error, not another module.
  if (const char* forced = std::getenv(kSdlModuleEnv); forced && *forced) return {forced};
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link can't be read, this folder is skipped and the build path may still be listed.
  if (!ec) out.push_back(self.parent_path() / kSdlModuleFile);
#if defined(OVR_SDL_MODULE_BUILD_PATH)
  const std::filesystem::path built = OVR_SDL_MODULE_BUILD_PATH;
  // A program run from its build folder would list the same path twice, and the not-found message
  // would repeat it.
  if (out.empty() || out.front() != built) out.push_back(built);
#endif
  return out;
}

const SdlModuleApi* SdlModule(std::string& error) {
  // A local static is set up once, even with several threads calling, so a failed load is not
  // retried.
  static const Loaded loaded = Load();
  error = loaded.error;
  return loaded.api;
}

int RunWindowFromModule(World& world, const Options& options, const WindowHooks& hooks) {
  std::string error;
  const SdlModuleApi* api = SdlModule(error);
  if (api) return api->runWindow(world, options, hooks);
  std::fprintf(stderr,
               "ovenrush: cannot open a window: %s.\n"
               "To run without a display use: ovenrush --headless  (add --script FILE to drive it)\n",
               error.c_str());
  return 1;
}

std::unique_ptr<FrameCapture> MakeHeadlessCaptureFromModule(const std::filesystem::path& assetDir, Log& log) {
  std::string error;
  const SdlModuleApi* api = SdlModule(error);
  if (api) return api->makeHeadlessCapture(assetDir, log);
  log.Error("screenshots are not available: " + error);
  return nullptr;
}

std::unique_ptr<AudioBackend> OpenAudioFromModule(Log& log) {
  std::string error;
  const SdlModuleApi* api = SdlModule(error);
  if (api) return api->openAudio(log);
  log.Warning("no sound: " + error);
  // MakeWorld uses the backend straight away, so a failed load gives a silent one and not null.
  return std::make_unique<NullAudioBackend>();
}

}  // namespace ovr
