#pragma once
// One autoplay session: a world with an in-memory saved store, stepped frame
// by frame on game time, and the screen the player looks at. The player
// waits as a person does: for a button to show and take taps, with no ad
// card over the screen, and closes full-screen ad cards once they can be
// closed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay/screen_view.h"

namespace ovr {
class Store;
class World;
}  // namespace ovr

namespace ovr::replay {
class SessionRecorder;
}

namespace ovr::autoplay {

class Session {
 public:
  // A world on a fresh in-memory store that `prepare` may fill first (a
  // save that already went some way); `seed` seeds the game's randomness.
  // With `record`, the session is recorded into that file (see app/replay);
  // recordError() says why when it could not be.
  Session(uint64_t seed, const std::function<void(Store&)>& prepare, const std::filesystem::path& record = {});
  ~Session();

  ScreenView& view() { return *view_; }
  World& world() { return *world_; }
  const std::string& recordError() const { return recordError_; }
  double now() const { return now_; }

  // Steps the world by `seconds` of frames.
  void Advance(double seconds);
  // Steps until `done` holds, closing ad cards on the way; false at the limit.
  bool AdvanceUntil(const std::function<bool()>& done, double limit);
  // A full-screen ad card covers the screen.
  bool AdShown() const;
  // Closes a full-screen ad card when its close button takes taps.
  bool CloseAd();
  // Taps `path` once it takes taps and no ad card covers the screen, `look`
  // seconds after it shows, as a player who looks before tapping.
  bool TapWhenShown(const std::string& path, double limit, double look = 1);

 private:
  std::unique_ptr<replay::SessionRecorder> recorder_;  // outlives the world: see ~Session
  std::string recordError_;
  std::unique_ptr<World> world_;
  std::unique_ptr<ScreenView> view_;
  double now_ = 0;
};

}  // namespace ovr::autoplay
