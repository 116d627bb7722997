#pragma once
// The built-in ad service: a simulated network, so every ad flow of the game
// can be seen, played and tested without a real one.
//
// - Settings (platform/setting_keys.h), read at each request: `ads` off means
//   the service never answers (no initialisation, no ads); `ad_fill` is the
//   share of requests that get an ad (its own seeded random source, so runs
//   repeat); `ad_load_delay` the seconds of real time before each answer.
// - A shown full-screen ad is a card over the whole screen ("AdCard") with
//   the format's name, a countdown ("Countdown") and, when it ends, a close
//   button ("Close"). Rewarded formats also have "Skip", which closes at once
//   and grants nothing; the reward comes only when the countdown ends. While
//   the card is up it is the world's overlay (the game stands still) and the
//   application counts as in the background; closing it brings it back to
//   the foreground.
// - A banner is a strip or rectangle ("AdBanner", "AdRectangle") at its place.
// - Every request, answer, show, reward and closing is recorded for the
//   driver's `ads` command: "request interstitial", "show rewarded", ...
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/object.h"
#include "platform/random.h"

namespace ovr {

class World;
class Element;

class SimulatedAdService final : public AdService {
 public:
  static constexpr const char* kCardName = "AdCard";
  static constexpr const char* kCountdownName = "Countdown";
  static constexpr const char* kCloseName = "Close";
  static constexpr const char* kSkipName = "Skip";
  static constexpr const char* kBannerName = "AdBanner";
  static constexpr const char* kRectangleName = "AdRectangle";
  static constexpr int kCardOrder = 30000;  // above every screen and dialog
  static constexpr int kBannerOrder = 29000;
  static constexpr std::size_t kEventLimit = 1000;

  explicit SimulatedAdService(World& world);
  ~SimulatedAdService() override;

  void Initialize(InitCompletion done) override;
  void SetTestDeviceIds(const std::vector<std::string>& ids) override;
  void SetMediationConsent(bool consented) override;
  void LoadFullScreen(AdFormat format, const std::string& unitId, const AdRequest& request,
                      FullScreenLoaded done) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                           BannerPosition position) override;
  std::vector<std::string> TakeEvents() override;

  bool cardShown() const;

 private:
  class SimAd;
  class SimBanner;
  struct Card;

  bool Off() const;
  // Real microseconds at which an answer given now arrives.
  int64_t AnswerTime() const;
  bool Fills();
  void Record(std::string event);
  // Posts `fn` for `due`; dropped if this service is gone by then.
  void PostAt(int64_t due, std::function<void()> fn);

  void OpenCard(AdFormat format, FullScreenEvents events);
  void TickCard(uint64_t cardId);
  void CloseCard(uint64_t cardId, bool watched);

  World& world_;
  Random random_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::deque<std::string> events_;
  std::unique_ptr<Card> card_;
  uint64_t nextCardId_ = 1;
};

}  // namespace ovr
