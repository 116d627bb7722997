// Runs the game window on one screen, for measure_window.sh:
//   window_probe [demo|busy] [--frames N] [--seconds S]
// demo: the demo scene (still once its bar is full, about 4 s in); busy: the
// busy benchmark screen, animating every frame. --frames quits after N
// presented frames, --seconds after S seconds; otherwise it runs until the
// window is closed. OVENRUSH_BENCH=1 prints the time of the first frame.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/cli.h"
#include "app/window_app.h"
#include "bench/busy_scene.h"
#include "content/demo/demo_scene.h"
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
    InvokeRealtime("Quit", seconds);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::string scene = "demo";
  long frames = 0;
  double seconds = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (argv[i][0] != '-') scene = argv[i];
    else {
      std::fprintf(stderr, "usage: window_probe [demo|busy] [--frames N] [--seconds S]\n");
      return 2;
    }
  }

  ovr::WorldServices services;
  services.log = std::make_unique<ovr::Log>();
  services.audio = ovr::SdlAudioBackend::Open(*services.log);
  ovr::World world(std::move(services));
  if (scene == "busy")
    world.RegisterScene(0, {"Busy", [](ovr::World& w, ovr::Element& s) { ovr::bench::BuildBusyScene(w, s, true); }});
  else
    world.RegisterScene(0, {"Demo", ovr::BuildDemoScene});
  world.LoadScene(0);
  if (seconds > 0) world.CreateElement("QuitAfter")->AddComponent<QuitAfter>().seconds = static_cast<float>(seconds);

  ovr::WindowHooks hooks;
  if (frames > 0)
    hooks.onFramePresented = [&world, frames](uint64_t n) {
      if (static_cast<long>(n) >= frames) world.RequestQuit();
    };
  ovr::Options options;
  return ovr::RunWindow(world, options, hooks);
}
