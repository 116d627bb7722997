// Runs the game window on one screen, for measure_window.sh and measure_ratios.sh:
//   window_probe [demo|busy|game] [--frames N] [--seconds S] [--windowed WxH] [--script FILE]
//                [--drive FILE] [--data-dir DIR]
// demo: the demo scene (still once its bar is full, about 4 s in); busy: the
// busy benchmark screen, animating every frame; game: the game from its
// splash. --script runs an automation script on the world first, headless
// and in game time (for example into a level), and opens the window where it
// left the game. --drive plays a script in the window instead, in real time
// as a player would (app/driver/window_script.h): the window shows every
// screen on the way; --seconds then counts from the script's end, and at the
// end one line gives the frames presented after the script (from its 60th),
// the processor time per frame over them and the peak resident memory.
// --data-dir keeps the rasterised-art cache in DIR/cache
// (otherwise a fresh folder, removed at exit: a cold cache, and the user's
// own cache is never touched). --frames quits after N
// presented frames, --seconds after S seconds; otherwise it runs until the
// window is closed. OVENRUSH_BENCH=1 prints the time of the first frame.
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "app/driver/driver.h"
#include "app/driver/window_script.h"
#include "app/window_app.h"
#include "bench/busy_scene.h"
#include "content/demo/demo_scene.h"
#include "content/game_scenes.h"
#include "content/sound/game_clips.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/world.h"

namespace {

// Asks the world to quit after a delay of real time.
class QuitAfter : public ovr::Component {
 public:
  float seconds = 0;

 protected:
  void Start() override {
    RegisterOperation("Quit", [this] { world().RequestQuit(); });
    CallLaterRealtime("Quit", seconds);
  }
};

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What --drive measures once its script has ended.
struct AfterScript {
  static constexpr uint64_t kSkipFrames = 60;
  uint64_t endFrame = 0;  // the frame count when the script ended (0: still running)
  uint64_t startFrame = 0;
  double startCpu = 0, startWall = 0;
  uint64_t frames = 0;
  double cpu = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "demo";
  long frames = 0;
  double seconds = 0;
  ovr::Options options;
  const char* script = nullptr;
  const char* drive = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--windowed") && i + 1 < argc) {
      int w = 0, h = 0;
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2) options.windowed = std::make_pair(w, h);
    } else if (!std::strcmp(argv[i], "--script") && i + 1 < argc) {
      script = argv[++i];
    } else if (!std::strcmp(argv[i], "--drive") && i + 1 < argc) {
      drive = argv[++i];
    } else if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else if (argv[i][0] != '-')
      scene = argv[i];
    else {
      std::fprintf(stderr,
                   "usage: window_probe [demo|busy|game] [--frames N] [--seconds S] [--windowed WxH] [--script FILE]"
                   " [--drive FILE] [--data-dir DIR]\n");
      return 2;
    }
  }

  ovr::WorldServices services;
  services.log = std::make_unique<ovr::Log>();
  services.audio = ovr::SdlAudioBackend::Open(*services.log, ovr::GameClips());
  ovr::World world(std::move(services));
  if (scene == "busy")
    world.RegisterScene(0, {"Busy", [](ovr::World& w, ovr::Element& s) { ovr::bench::BuildBusyScene(w, s, true); }});
  else if (scene == "game")
    ovr::RegisterGameScenes(world);
  else
    world.RegisterScene(0, {"Demo", ovr::BuildDemoScene});
  if (scene != "game") world.LoadScene(0);
  if (script) {
    std::ifstream in(script);
    std::ostringstream answers;
    if (!in || ovr::driver::Driver(world, in, answers).Run() != 0) {
      std::fprintf(stderr, "window_probe: the script %s failed:\n%s", script, answers.str().c_str());
      return 1;
    }
  }
  std::unique_ptr<ovr::driver::WindowScript> driven;
  if (drive) {
    std::ifstream in(drive);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      std::fprintf(stderr, "window_probe: cannot read %s\n", drive);
      return 2;
    }
    // Its first line runs after the window's first step, as a player's first tap would.
    driven = std::make_unique<ovr::driver::WindowScript>(world, text.str());
    // "# mark NAME" in the script: the peak memory so far, as the script passes it.
    driven->SetCommentHandler([](const std::string& comment) {
      if (comment.rfind("mark ", 0) != 0) return;
      rusage u{};
      getrusage(RUSAGE_SELF, &u);
      std::fprintf(stderr, "[bench] %s: peak rss %.1f MiB\n", comment.c_str(),
                   static_cast<double>(u.ru_maxrss) / 1024.0);
    });
  } else if (seconds > 0) {
    world.CreateElement("QuitAfter")->AddComponent<QuitAfter>().seconds = static_cast<float>(seconds);
  }

  ovr::WindowHooks hooks;
  AfterScript after;
  hooks.onFramePresented = [&](uint64_t n) {
    if (frames > 0 && static_cast<long>(n) >= frames) world.RequestQuit();
    if (!driven) return;
    if (driven->finished() && driven->status() != 0) {
      world.RequestQuit();
      return;
    }
    if (!driven->finished()) return;
    if (after.endFrame == 0) after.endFrame = n;
    if (n == after.endFrame + AfterScript::kSkipFrames) {
      after.startFrame = n;
      after.startCpu = CpuMs();
      after.startWall = WallSeconds();
    }
    if (after.startFrame > 0) {
      after.frames = n - after.startFrame;
      after.cpu = CpuMs() - after.startCpu;
      if (seconds > 0 && WallSeconds() - after.startWall >= seconds) world.RequestQuit();
    }
  };
  std::filesystem::path scratch;
  if (!options.dataDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "window_probe-XXXXXX").string();
    if (::mkdtemp(pattern.data())) options.dataDir = scratch = pattern;
  }
  int status = ovr::RunWindow(world, options, hooks);
  if (driven) {
    if (!driven->finished() || driven->status() != 0) {
      std::fprintf(stderr, "window_probe: the script %s %s\n", drive,
                   driven->finished() ? ("failed at " + driven->error()).c_str() : "did not finish");
      if (status == 0) status = 1;
    } else {
      rusage u{};
      getrusage(RUSAGE_SELF, &u);
      std::fprintf(stderr, "[bench] after the script: frames %llu, cpu per frame %.3f ms, peak rss %.1f MiB\n",
                   static_cast<unsigned long long>(after.frames),
                   after.frames > 0 ? after.cpu / static_cast<double>(after.frames) : 0.0,
                   static_cast<double>(u.ru_maxrss) / 1024.0);
    }
  }
  std::error_code ec;
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  return status;
}
