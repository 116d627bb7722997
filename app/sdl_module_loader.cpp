#include "app/sdl_module_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "app/asset_dir.h"
#include "app/build_identity.h"
#include "app/elf_check.h"
#include "app/frame_capture.h"
#include "platform/audio.h"
#include "platform/log.h"

#ifndef OVR_MODULE_FROM_BIN
#define OVR_MODULE_FROM_BIN "../lib/games/ovenrush"
#endif

namespace ovr {
namespace {

using Loaded = Result<const SdlModuleApi*>;

#if !defined(OVR_HAVE_SDL_MODULE)
Loaded Load(const std::function<void(const Outcome&)>& onChecked) {
  const Failure none("this build has no SDL (OVR_WITH_SDL=OFF)");
  onChecked(none);
  return none;
}
#else
Failure FromFile(const std::filesystem::path& file, const std::string& why) {
  return Failure("the SDL module " + file.string() + " " + why);
}

// The file to load, opened and checked; or why there is none to load.
struct Checked {
  int fd = -1;
  std::filesystem::path file;
  Outcome check;
};

Checked Check() {
  const std::vector<std::filesystem::path> candidates = SdlModuleCandidates();
  std::filesystem::path file;
  std::error_code ec;
  for (const auto& c : candidates) {
    if (std::filesystem::exists(c, ec)) {
      file = c;
      break;
    }
  }
  if (file.empty()) {
    std::string where;
    for (const auto& c : candidates) where += (where.empty() ? "" : " or ") + c.string();
    if (where.empty()) where = "the executable's own folder is unknown";
    return {-1, {}, Failure("the SDL module was not found (looked for " + where + ")")};
  }
  // Non-blocking, so that a fifo put in its place is refused, not waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {-1, file, FromFile(file, std::string("cannot be read: ") + std::strerror(errno))};
  if (const Outcome usable = CheckSdlModuleFile(fd, ::geteuid()); !usable) {
    ::close(fd);
    return {-1, file, FromFile(file, usable.reason())};
  }
  return {fd, file, {}};
}

// Loads the checked file and takes its table; closes the descriptor.
Loaded Open(const Checked& checked) {
  const std::filesystem::path& file = checked.file;
  // Loaded through the descriptor that was checked, never by a name the
  // loader would look up or that could be swapped meanwhile. Never closed:
  // the window, the audio backend and the capture it makes live until the
  // program ends.
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(checked.fd);
  void* handle = dlopen(byDescriptor.c_str(), RTLD_NOW | RTLD_LOCAL);
  ::close(checked.fd);
  if (!handle) {
    const char* why = dlerror();
    return FromFile(file, std::string("could not be loaded: ") + (why ? why : "unknown error"));
  }
  auto entry = reinterpret_cast<SdlModuleEntryFn>(dlsym(handle, kSdlModuleEntry));
  if (!entry) return FromFile(file, std::string("has no ") + kSdlModuleEntry + "; it is not this game's");
  const SdlModuleApi* api = entry();
  if (!api || api->version != kSdlModuleVersion || api->sizes != kSdlModuleSizes || !api->runWindow ||
      !api->makeHeadlessCapture || !api->openAudio)
    return FromFile(file, "comes from another build of the game; rebuild it with this one");
  return api;
}

Loaded Load(const std::function<void(const Outcome&)>& onChecked) {
  const Checked checked = Check();
  onChecked(checked.check);
  if (!checked.check) return Failure(checked.check.reason());
  return Open(checked);
}
#endif

// The load started by StartLoadingSdlModule, on its own thread. The thread
// touches nothing but the module file and the dynamic loader, so the world
// can be made meanwhile.
class BackgroundLoad {
 public:
  void Start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable() || taken_) return;
    thread_ = std::thread([this] {
      Loaded loaded = Load([this](const Outcome& check) {
        std::lock_guard lock(mutex_);
        check_ = check;
        checked_ = true;
        changed_.notify_all();
      });
      std::lock_guard lock(mutex_);
      loaded_ = std::move(loaded);
    });
  }
  // Ok once the file passed its checks (the load may still be under way).
  std::optional<Outcome> WaitForChecks() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return std::nullopt;
    changed_.wait(lock, [this] { return checked_; });
    return check_;
  }
  // The load's outcome; without a load started, none.
  std::optional<Loaded> Take() {
    std::unique_lock lock(mutex_);
    taken_ = true;
    if (!thread_.joinable()) return std::nullopt;
    std::thread thread = std::move(thread_);
    lock.unlock();
    thread.join();
    lock.lock();
    return std::move(loaded_);
  }
  // A load still under way when the program ends is waited for.
  ~BackgroundLoad() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  bool checked_ = false;
  bool taken_ = false;  // SdlModule() has its outcome: nothing more starts
  Outcome check_;
  Loaded loaded_ = Failure("not loaded");
};

BackgroundLoad& Background() {
  static BackgroundLoad load;
  return load;
}

}  // namespace

Outcome CheckSdlModuleFile(int fd, unsigned player) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Failure(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Failure("is not a regular file");
  if (st.st_uid != player && st.st_uid != 0) {
    return Failure("belongs to another user (uid " + std::to_string(st.st_uid) +
                   "); only the player's or root's is loaded");
  }
  if (st.st_mode & S_IWOTH) return Failure("is writable by other users; only a file they cannot change is loaded");
  if (Outcome whole = CheckSharedObject(fd); !whole) return whole;
  const std::optional<std::string> identity = ReadElfNote(fd, kIdentityNoteName, kIdentityNoteType);
  if (!identity) return Failure("has no build identity; it is not this game's");
  if (*identity != kBuildIdentity) return Failure("comes from another build of the game; rebuild it with this one");
  return {};
}

std::vector<std::filesystem::path> SdlModuleCandidates() {
  if (const char* forced = std::getenv(kSdlModuleEnv); forced && *forced) {
    // Made absolute for the messages; it is opened as a path either way (a
    // working folder that is gone leaves it relative), never looked up.
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(forced, ec);
    return {ec ? std::filesystem::path(forced) : file};
  }
  const std::filesystem::path bin = ExecutableDir();
  if (bin.empty()) return {};
  return {bin / kSdlModuleFile, (bin / OVR_MODULE_FROM_BIN / kSdlModuleFile).lexically_normal()};
}

void StartLoadingSdlModule() { Background().Start(); }

Outcome CheckSdlModule() {
  if (std::optional<Outcome> check = Background().WaitForChecks()) return *check;
  return SdlModule().outcome();
}

const Result<const SdlModuleApi*>& SdlModule() {
  static const Loaded loaded = [] {
    if (std::optional<Loaded> started = Background().Take()) return std::move(*started);
    return Load([](const Outcome&) {});
  }();
  return loaded;
}

int RunWindowFromModule(World& world, const Options& options, const WindowHooks& hooks) {
  const Loaded& module = SdlModule();
  if (module) return (*module)->runWindow(world, options, hooks);
  std::fprintf(stderr,
               "ovenrush: cannot open a window: %s.\n"
               "To run without a display use: ovenrush --headless  (add --script FILE to drive it)\n",
               module.reason().c_str());
  return 1;
}

std::unique_ptr<FrameCapture> MakeHeadlessCaptureFromModule(const std::filesystem::path& assetDir, Log& log) {
  const Loaded& module = SdlModule();
  if (module) return (*module)->makeHeadlessCapture(assetDir, log);
  log.Error("screenshots are not available: " + module.reason());
  return nullptr;
}

std::unique_ptr<AudioBackend> OpenAudioFromModule(Log& log, const ClipTable& clips) {
  const Loaded& module = SdlModule();
  if (module) return (*module)->openAudio(log, clips);
  log.Warning("no sound: " + module.reason());
  return std::make_unique<NullAudioBackend>();
}

}  // namespace ovr
