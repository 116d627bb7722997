/*
 * Builds a world on in-memory services and drives it in fixed frames, counting game time in now_.
 * Waiting, closing ads and tapping rest on Advance and on the view's reads. When a recording is
 * asked for, the recorder is set up around the store, the world and the view in the order the
 * constructor shows.
 */
#include "app/autoplay/session.h"

#include "app/replay/session_recorder.h"
#include "app/replay/session_stores.h"
#include "content/game_scenes.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/remote_config.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/world.h"

namespace ovr::autoplay {

namespace {
constexpr double kFrame = 1.0 / 60.0;
const std::string kAdCard = "AdCard";
}  // namespace

Session::Session(uint64_t seed, const std::function<void(Store&)>& prepare, const std::filesystem::path& record) {
  WorldServices services;
  services.log = std::make_unique<Log>();
  services.log->SetEcho(false);
  services.store = std::make_unique<MemoryStore>();
  services.random = std::make_unique<Random>(seed);
  services.settings = std::make_unique<Settings>();
  services.remoteConfig = std::make_unique<FileRemoteConfig>();
  // The save is filled before the recording's header is made from the store, so the header sees
  // what prepare put there.
  if (prepare) prepare(*services.store);
  if (!record.empty()) {
    const replay::SessionHeader header = replay::MakeHeader(replay::SessionKind::Autoplay, seed, *services.settings,
                                                            *services.remoteConfig, *services.store);
    auto made = replay::SessionRecorder::Create(record, header, *services.log);
    recordError_ = made.reason();
    recorder_ = std::move(made).value_or(nullptr);
    if (replay::SessionRecorder* r = recorder_.get())
      services.store = std::make_unique<replay::RecordingStore>(std::move(services.store),
                                                                [r](const replay::FlushOutcome& f) { r->Flush(f); });
  }
  // The services are moved into the world, so the store has to be wrapped for recording before
  // this.
  world_ = std::make_unique<World>(std::move(services));
  RegisterGameScenes(*world_);
  view_ = std::make_unique<ScreenView>(*world_);
  if (replay::SessionRecorder* r = recorder_.get()) {
    r->Attach(*world_);
    view_->SetTapRecorder([r](const std::string& line) { r->Command(line); });
  }
}

Session::~Session() {
  // The end record digests the world: before it goes.
  if (recorder_) recorder_->Close();
}

void Session::Advance(double seconds) {
  const double end = now_ + seconds;
  // Frames are whole: 0.02 s steps two of them. The small tolerance keeps rounding in the sum of
  // frames from adding one more.
  while (now_ + 1e-9 < end) {
    world_->Step(kFrame);
    now_ += kFrame;
  }
}

bool Session::AdvanceUntil(const std::function<bool()>& done, double limit) {
  const double end = now_ + limit;
  while (now_ < end) {
    if (done()) return true;
    CloseAd();
    Advance(kFrame);
  }
  // The last frame may have fulfilled the condition, so it is asked once more after the limit.
  return done();
}

bool Session::AdShown() const { return view_->Shown(kAdCard); }

bool Session::CloseAd() { return view_->Tap(kAdCard + "/Close"); }

bool Session::TapWhenShown(const std::string& path, double limit, double look) {
  ScreenView& v = *view_;
  auto ready = [&] { return v.Pressable(path) && !AdShown(); };
  if (!AdvanceUntil(ready, limit)) return false;
  Advance(look);
  // An ad may have come or the button gone during the look, so readiness is awaited again, with a
  // fresh limit of its own.
  return AdvanceUntil(ready, limit) && v.Tap(path);
}

}  // namespace ovr::autoplay
