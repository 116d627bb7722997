#include "app/window_app.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "app/asset_dir.h"
#include "app/display_check.h"
#include "app/frame_pacing.h"
#include "app/launch_clock.h"
#include "app/replay/session_input.h"
#include "app/window_setup.h"
#include "platform/data_dirs.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/sdl/release_memory.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/setting_keys.h"
#include "platform/world.h"

namespace ovr {
namespace {

using Clock = std::chrono::steady_clock;

double Now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

bool BenchFigures() {
  const char* v = std::getenv("OVENRUSH_BENCH");
  return v && *v && std::strcmp(v, "0") != 0;
}

// With OVENRUSH_BENCH=1: how long after start each stage of opening ended.
void BenchStage(const char* stage) {
  if (!BenchFigures()) return;
  std::fprintf(stderr, "[bench] %s at %.1f ms\n", stage, MsSinceLaunch());
}

// Processor time of the whole process so far (all threads), in ms.
double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Frames after the first are counted for the per-frame figure, past start-up.
constexpr uint64_t kBenchWarmFrames = 60;

int Fail(const std::string& message) {
  std::fprintf(stderr, "ovenrush: %s\n", message.c_str());
  return 1;
}

std::string NoDisplay(const std::string& why) { return NoDisplayMessage(why); }

class GameWindow {
 public:
  GameWindow(World& world, const WindowHooks& hooks)
      : world_(world), hooks_(hooks), input_(world, replay::InputHooks{hooks.onToggleMute, hooks.onFocusChanged}) {}

  Outcome Open(const Options& options);
  int Run();
  int RunPlayback();
  void ReportBench() const;

 private:
  void Handle(const SDL_Event& ev);
  void HandleWindowEvent(const SDL_WindowEvent& ev);
  void HandleKey(const SDL_KeyboardEvent& ev);
  // The playback's controls; false for an event they leave to Handle.
  bool HandlePlaybackKey(const SDL_Event& ev);
  void ToggleFullscreen();
  Vec2 ToDesign(int x, int y) const;
  // Records the event (hooks_.onInput), then applies it.
  void Send(const replay::InputEvent& e);
  void SendPointer(replay::InputKind kind, Vec2 p);
  // The window follows the fullscreen setting (the settings screen, F11).
  void SyncFullscreen();
  void RememberPlace();
  void Present();
  // The first frame's backdrop alone (SdlRenderer::DrawBackdrop), presented.
  void PresentBackdrop();
  // Counts a presented frame and tells the hooks.
  void Presented();
  // The texture that holds the picture when the renderer is not SDL's
  // software one (nullptr when render targets are unavailable).
  SDL_Texture* FrameTexture();

  World& world_;
  const WindowHooks& hooks_;
  replay::SessionInput input_;
  bool playback_ = false;  // the world is played from a recording: the player's input is not passed on
  WindowPtr window_;
  RendererPtr sdl_;
  std::unique_ptr<SdlRenderer> renderer_;
  TexturePtr frame_;  // see FrameTexture
  int frameW_ = 0, frameH_ = 0;
  bool quit_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool forceRedraw_ = true;
  bool softwareWindow_ = false;  // SDL's software renderer, drawing on the window's surface
  uint64_t settingsSeen_ = 0;    // the settings' version SyncFullscreen last read
  FrameStepper stepper_{0};
  uint64_t frames_ = 0;
  bool wholeShown_ = false;    // a whole frame of the world was presented (not only a backdrop)
  double benchCpuAtWarm_ = 0;  // CpuMs() at frame kBenchWarmFrames, with OVENRUSH_BENCH=1
};

Outcome GameWindow::Open(const Options& options) {
  int w = 0, h = 0;
  InitialWindowSize(options, w, h);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  // The size and place it had when it last closed, while that is on a display.
  if (!options.windowed) {
    if (const auto place = ParseWindowPlace(world_.settings().Get(setting::kWindow))) {
      const SDL_Rect want{place->x, place->y, place->width, place->height};
      SDL_Rect bounds, common;
      for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        if (SDL_GetDisplayBounds(i, &bounds) != 0 || !SDL_IntersectRect(&want, &bounds, &common)) continue;
        if (common.w < 100 || common.h < 100) continue;  // too little of it would show
        w = std::max(place->width, kMinWindowWidth);
        h = std::max(place->height, kMinWindowHeight);
        x = place->x;
        y = place->y;
        break;
      }
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // --fullscreen and --windowed decide for this run over the saved choice.
  if (options.fullscreen) std::ignore = world_.settings().Set(setting::kFullscreen, setting::kOn);
  if (options.windowed) std::ignore = world_.settings().Set(setting::kFullscreen, setting::kOff);
  if (world_.settings().Get(setting::kFullscreen) == setting::kOn) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  settingsSeen_ = world_.settings().version();
  // Station keys are bound by position; their hints show this layout's names.
  world_.input().SetKeyLabeler([](KeyCode code) {
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code));
    return key == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(key));
  });
  window_.reset(SDL_CreateWindow("Oven Rush", x, y, w, h, flags));
  if (!window_) return Failure(std::string("cannot open a window: ") + SDL_GetError());
  BenchStage("window made");
  SDL_SetWindowMinimumSize(window_.get(), kMinWindowWidth, kMinWindowHeight);
  sdl_ = MakeWindowRenderer(window_.get(), world_.log());
  if (!sdl_) return Failure(std::string("cannot draw in the window: ") + SDL_GetError());
  BenchStage("renderer made");
  RendererConfig config;
  config.spriteDir = AssetDir() / "sprites";
  config.artCacheDir = ResolveCacheDir(options.dataDir);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_.get(), &info) == 0 && std::strcmp(info.name, "software") == 0) {
    SDL_Window* window = window_.get();
    config.softwareTarget = [window] { return SDL_GetWindowSurface(window); };
    softwareWindow_ = true;
  }
  if (!std::filesystem::is_directory(config.spriteDir))
    world_.log().Warning("no sprite folder at " + config.spriteDir.string() +
                         " (set OVENRUSH_ASSETS); drawing placeholders");
  auto renderer = SdlRenderer::Create(sdl_.get(), config);
  if (!renderer) return renderer.outcome();
  renderer_ = std::move(renderer).value();
  BenchStage("fonts open");
  return {};
}

Vec2 GameWindow::ToDesign(int x, int y) const {
  int winW = 1, winH = 1, outW = 1, outH = 1;
  SDL_GetWindowSize(window_.get(), &winW, &winH);
  SDL_GetRendererOutputSize(sdl_.get(), &outW, &outH);
  // Window coordinates are points; high-DPI outputs have more pixels than points.
  Vec2 px{static_cast<float>(x) * outW / std::max(winW, 1), static_cast<float>(y) * outH / std::max(winH, 1)};
  return Letterbox::Fit(outW, outH).ToDesign(px);
}

void GameWindow::Send(const replay::InputEvent& e) {
  if (playback_) return;
  if (e.kind == replay::InputKind::Focus) {
    if (e.focused == focused_) return;
    focused_ = e.focused;
  }
  // A hover (a move with no button held) changes nothing in the game: not recorded.
  const bool hover = e.kind == replay::InputKind::Move && !input_.pressed();
  if (hooks_.onInput && !hover) hooks_.onInput(e);
  input_.Apply(e);
}

void GameWindow::SendPointer(replay::InputKind kind, Vec2 p) {
  replay::InputEvent e;
  e.kind = kind;
  e.x = p.x;
  e.y = p.y;
  Send(e);
}

// Saved as the settings screen would; SyncFullscreen follows it.
void GameWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  std::ignore = world_.settings().Save(setting::kFullscreen, full ? setting::kOff : setting::kOn, world_.log());
  SyncFullscreen();
}

void GameWindow::HandleWindowEvent(const SDL_WindowEvent& ev) {
  switch (ev.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (minimised_) stepper_.Resume(Now());  // the world was paused meanwhile
      minimised_ = false;
      forceRedraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      forceRedraw_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      forceRedraw_ = true;
      replay::InputEvent e;
      e.kind = replay::InputKind::Size;
      e.w = ev.data1;
      e.h = ev.data2;
      Send(e);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      replay::InputEvent e;
      e.kind = replay::InputKind::Focus;
      e.focused = ev.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      Send(e);
      break;
    }
    default:
      break;
  }
}

void GameWindow::HandleKey(const SDL_KeyboardEvent& ev) {
  if (ev.repeat) return;
  replay::InputEvent key;
  key.kind = replay::InputKind::Key;
  switch (ev.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key.key = replay::kBackKey;
      Send(key);
      break;
    case SDLK_m:
      key.key = replay::kMuteKey;
      Send(key);
      break;
    case SDLK_F11:
      ToggleFullscreen();
      break;
    default: {
      // By physical key, so bindings keep their place on every layout.
      const std::string_view name = NameOfKey(static_cast<KeyCode>(ev.keysym.scancode));
      if (name.empty()) break;
      key.key = ((ev.keysym.mod & KMOD_SHIFT) ? replay::kShiftPrefix : "") + std::string(name);
      Send(key);
      break;
    }
  }
}

void GameWindow::Handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(ev.window);
      break;
    case SDL_RENDER_DEVICE_RESET:
      frame_.reset();  // made again at the next frame
      [[fallthrough]];
    case SDL_RENDER_TARGETS_RESET:
      renderer_->DropTextures();
      forceRedraw_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKey(ev.key);
      break;
    // Input lands between steps: SessionInput finishes the frame's bookkeeping it caused.
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT)
        SendPointer(replay::InputKind::Press, ToDesign(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEMOTION:
      SendPointer(replay::InputKind::Move, ToDesign(ev.motion.x, ev.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT)
        SendPointer(replay::InputKind::Release, ToDesign(ev.button.x, ev.button.y));
      break;
    default:
      break;
  }
}

SDL_Texture* GameWindow::FrameTexture() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_.get(), &w, &h);
  if (frame_ && frameW_ == w && frameH_ == h) return frame_.get();
  frame_.reset();
  if (w < 1 || h < 1 || !SDL_RenderTargetSupported(sdl_.get())) return nullptr;
  frame_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!frame_) return nullptr;
  SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  frameW_ = w;
  frameH_ = h;
  return frame_.get();
}

void GameWindow::Presented() {
  ++frames_;
  if (frames_ == 1) BenchStage("first frame presented");
  if (frames_ == kBenchWarmFrames && BenchFigures()) benchCpuAtWarm_ = CpuMs();
  if (hooks_.onFramePresented) hooks_.onFramePresented(frames_);
}

void GameWindow::PresentBackdrop() {
  SDL_Texture* frame = softwareWindow_ ? nullptr : FrameTexture();
  if (frame) SDL_SetRenderTarget(sdl_.get(), frame);
  const bool drawn = renderer_->DrawBackdrop(world_);
  if (frame) SDL_SetRenderTarget(sdl_.get(), nullptr);
  if (!drawn) return;
  forceRedraw_ = true;  // the rest of the frame is drawn whole
  if (frame) SDL_RenderCopy(sdl_.get(), frame, nullptr, nullptr);
  SDL_RenderPresent(sdl_.get());
  Presented();
}

void GameWindow::Present() {
  // The first frame shows its backdrop as soon as that is ready; its other
  // art and its text are made while it is on screen.
  if (frames_ == 0) PresentBackdrop();
  const DrawMode mode = forceRedraw_ ? DrawMode::Whole : DrawMode::Changes;
  // A GPU's back buffer is undefined after a present: the picture is kept in
  // a texture, where only what changed is drawn again, and copied out whole.
  SDL_Texture* frame = softwareWindow_ ? nullptr : FrameTexture();
  if (frame) SDL_SetRenderTarget(sdl_.get(), frame);
  renderer_->Draw(world_, mode);
  if (frame) SDL_SetRenderTarget(sdl_.get(), nullptr);
  const std::vector<SDL_Rect>& changed = renderer_->damage();
  if (changed.empty()) return;  // the same picture as the one on screen
  if (frame) {
    SDL_RenderCopy(sdl_.get(), frame, nullptr, nullptr);
    SDL_RenderPresent(sdl_.get());
  } else if (!renderer_->lastDrawWhole() && softwareWindow_) {
    // Only the changed rectangles go to the screen.
    SDL_RenderFlush(sdl_.get());
    SDL_UpdateWindowSurfaceRects(window_.get(), changed.data(), static_cast<int>(changed.size()));
  } else {
    SDL_RenderPresent(sdl_.get());
  }
  const bool first = !wholeShown_;
  wholeShown_ = true;
  Presented();
  if (first) BenchStage("whole frame presented");
}

// With OVENRUSH_BENCH=1, at the end: frames presented, processor time per
// frame after the first kBenchWarmFrames, and the peak resident memory.
void GameWindow::ReportBench() const {
  if (!BenchFigures()) return;
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  double perFrame =
      frames_ > kBenchWarmFrames ? (CpuMs() - benchCpuAtWarm_) / static_cast<double>(frames_ - kBenchWarmFrames) : 0;
  std::fprintf(stderr, "[bench] frames %llu, cpu per frame %.3f ms, peak rss %.1f MiB\n",
               static_cast<unsigned long long>(frames_), perFrame, static_cast<double>(u.ru_maxrss) / 1024.0);
}

void GameWindow::SyncFullscreen() {
  if (world_.settings().version() == settingsSeen_) return;
  settingsSeen_ = world_.settings().version();
  const bool want = world_.settings().Get(setting::kFullscreen) == setting::kOn;
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (want == full) return;
  SDL_SetWindowFullscreen(window_.get(), want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  forceRedraw_ = true;
}

int GameWindow::Run() {
  uint64_t presented = 0;
  FramePlan plan;
  plan.busy = true;
  stepper_.Resume(Now());
  auto pollEvents = [this] {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Handle(ev);
  };
  while (!quit_) {
    if (minimised_) {
      SDL_WaitEvent(nullptr);  // asleep until restored or closed; the world stands still
    } else if (!plan.busy) {
      if (std::isinf(plan.idleWait)) {
        SDL_WaitEvent(nullptr);
      } else {
        double ms = std::ceil(plan.idleWait * 1000.0);
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp(ms, 1.0, 86400000.0)));
      }
    }
    if (minimised_) {
      pollEvents();  // window events; a restore resumes the clocks from now
      if (quit_ || minimised_) continue;
    }

    const double frameStart = Now();
    const uint64_t before = world_.visualVersion();
    // The clocks reach the present before the input that woke us is handled.
    stepper_.Pass(world_, frameStart, pollEvents);
    if (quit_ || world_.quitRequested()) break;
    SyncFullscreen();

    plan = PlanFrame(world_, presented, before, forceRedraw_);
    if (plan.draw) {
      Present();
      presented = world_.visualVersion();
      forceRedraw_ = false;
    }
    if (plan.busy) {
      // The 60 per second cap; with vsync the present has usually waited already.
      double left = frameStart + kFrameSeconds - Now();
      if (left > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
  RememberPlace();
  return 0;
}

// The window's size and place for the next launch (not while in full screen,
// which keeps the windowed place it will return to).
void GameWindow::RememberPlace() {
  if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) return;
  WindowPlace place;
  SDL_GetWindowSize(window_.get(), &place.width, &place.height);
  SDL_GetWindowPosition(window_.get(), &place.x, &place.y);
  const std::string text = WindowPlaceText(place);
  if (text == world_.settings().Get(setting::kWindow)) return;
  // A valid value; a failed write is in the log.
  std::ignore = world_.settings().Save(setting::kWindow, text, world_.log());
}

bool GameWindow::HandlePlaybackKey(const SDL_Event& ev) {
  return ev.type == SDL_KEYDOWN || ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP ||
         ev.type == SDL_MOUSEMOTION;
}

// The speeds + and - step through; playback starts at 1x.
constexpr double kPlaybackSpeeds[] = {0.25, 0.5, 1, 2, 4, 8, 16};
constexpr int kNormalSpeed = 2;

int GameWindow::RunPlayback() {
  playback_ = true;
  uint64_t presented = 0;
  bool paused = false;
  int speed = kNormalSpeed;
  double credit = 0;  // frames owed at a speed that is not a whole number
  while (!quit_) {
    const double frameStart = Now();
    int stepFrames = 0;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (!HandlePlaybackKey(ev)) {
        Handle(ev);  // closing, window events; the player's input is not passed on
        continue;
      }
      if (ev.type != SDL_KEYDOWN || ev.key.repeat) continue;
      switch (ev.key.keysym.sym) {
        case SDLK_SPACE:
          paused = !paused;
          break;
        case SDLK_RIGHT:
          paused = true;
          ++stepFrames;
          break;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
          speed = std::min(speed + 1, static_cast<int>(std::size(kPlaybackSpeeds)) - 1);
          break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
          speed = std::max(speed - 1, 0);
          break;
        case SDLK_F11:
          ToggleFullscreen();
          break;
        case SDLK_ESCAPE:
          quit_ = true;
          break;
        default:
          break;
      }
    }
    if (quit_) break;
    int frames = stepFrames;
    if (!paused) {
      credit += kPlaybackSpeeds[speed];
      frames = static_cast<int>(credit);
      credit -= frames;
    }
    const bool more = hooks_.playFrames(frames);
    if (forceRedraw_ || world_.IsAnimating() || world_.visualVersion() != presented) {
      Present();
      presented = world_.visualVersion();
      forceRedraw_ = false;
    }
    if (!more) break;
    const double left = frameStart + kFrameSeconds - Now();
    if (left > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(left));
  }
  return 0;
}

// SDL's video subsystem for the lifetime of the window; audio is the backend's.
struct VideoSession {
  bool ok = false;
  ~VideoSession() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

}  // namespace

int RunWindow(World& world, const Options& options, const WindowHooks& hooks) {
  const char* forcedDriver = std::getenv("SDL_VIDEODRIVER");
  bool driverChosen = forcedDriver && *forcedDriver;
  if (const Outcome display = CheckDisplay(); !display) return Fail(NoDisplay(display.reason()));

  BenchStage("window start");
  MapLargeBuffersSeparately();
  VideoSession video;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(NoDisplay(SDL_GetError()));
  video.ok = true;
  BenchStage("video ready");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driverChosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return Fail(NoDisplay("the display could not be reached"));

  GameWindow window(world, hooks);
  if (const Outcome opened = window.Open(options); !opened) return Fail(opened.reason());
  // A report posted from another thread (an ad service's answer) wakes the idle loop at once.
  world.reports().SetWaker([] {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  });
  const int status = hooks.playFrames ? window.RunPlayback() : window.Run();
  window.ReportBench();
  world.reports().SetWaker(nullptr);
  return status;
}

}  // namespace ovr
