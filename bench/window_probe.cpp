// Runs the game window on one screen, for measure_window.sh:
//   window_probe [demo|busy|game] [--frames N] [--seconds S] [--windowed WxH] [--script FILE]
// demo: the demo scene (still once its bar is full, about 4 s in); busy: the
// busy benchmark screen, animating every frame; game: the game from its
// splash. --script runs an automation script on the world first, headless
// and in game time (for example into a level), and opens the window where it
// left the game. --data-dir keeps the rasterised-art cache in DIR/cache
// (otherwise a fresh folder, removed at exit: a cold cache, and the user's
// own cache is never touched). --frames quits after N
// presented frames, --seconds after S seconds; otherwise it runs until the
// window is closed. OVENRUSH_BENCH=1 prints the time of the first frame.
#include <stdlib.h>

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

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "demo";
  long frames = 0;
  double seconds = 0;
  ovr::Options options;
  const char* script = nullptr;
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
    } else if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else if (argv[i][0] != '-')
      scene = argv[i];
    else {
      std::fprintf(stderr,
                   "usage: window_probe [demo|busy|game] [--frames N] [--seconds S] [--windowed WxH] [--script FILE]"
                   " [--data-dir DIR]\n");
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
  if (seconds > 0) world.CreateElement("QuitAfter")->AddComponent<QuitAfter>().seconds = static_cast<float>(seconds);

  ovr::WindowHooks hooks;
  if (frames > 0)
    hooks.onFramePresented = [&world, frames](uint64_t n) {
      if (static_cast<long>(n) >= frames) world.RequestQuit();
    };
  std::filesystem::path scratch;
  if (!options.dataDir) {
    std::string pattern = (std::filesystem::temp_directory_path() / "window_probe-XXXXXX").string();
    if (::mkdtemp(pattern.data())) options.dataDir = scratch = pattern;
  }
  const int status = ovr::RunWindow(world, options, hooks);
  std::error_code ec;
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  return status;
}
