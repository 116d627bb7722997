/*
 * Builds a world on an in-memory store and drives it in fixed frames, keeping its own clock in
 * step with them. Waiting, ad closing and tapping all go through the frame loop, and the screen is
 * looked at between frames.
 */
#include "app/autoplay/session.h"

#include "content/game_scenes.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/world.h"

namespace ovr::autoplay {

namespace {
constexpr double kFrame = 1.0 / 60.0;
const std::string kAdCard = "AdCard";
}  // namespace

Session::Session(uint64_t seed, const std::function<void(Store&)>& prepare) {
  WorldServices services;
  services.store = std::make_unique<MemoryStore>();
  services.random = std::make_unique<Random>(seed);
  // The store is filled before it moves into the world, so the scenes find the save in place.
  if (prepare) prepare(*services.store);
  world_ = std::make_unique<World>(std::move(services));
  RegisterGameScenes(*world_);
  view_ = std::make_unique<ScreenView>(*world_);
}

Session::~Session() = default;

void Session::Advance(double seconds) {
  const double end = now_ + seconds;
  // The small margin keeps rounding in the summed frame times from adding a frame; a part frame is
  // rounded up, so 0.02 s runs two.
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
  return done();
}

bool Session::AdShown() const { return view_->Shown(kAdCard); }

bool Session::CloseAd() { return view_->Tap(kAdCard + "/Close"); }

bool Session::TapWhenShown(const std::string& path, double limit, double look) {
  ScreenView& v = *view_;
  auto ready = [&] { return v.Pressable(path) && !AdShown(); };
  if (!AdvanceUntil(ready, limit)) return false;
  Advance(look);
  // An ad may have come up during the look, so readiness is awaited again, with a fresh `limit`.
  return AdvanceUntil(ready, limit) && v.Tap(path);
}

}  // namespace ovr::autoplay
