/*
 * Runs the ads facade in a World without a real ad network, so tests decide when initialisation
 * completes, whether loads are filled and which ad events fire. The facade's requests reach
 * ScriptedAdService, which records them and posts full-screen answers to the world's reports, so
 * those arrive only when the world is stepped. A shown ad leaves its events in lastEvents, from
 * where the test fires them. A test calls initialize, then CompleteInit, then Run; InitializeFully
 * does these three in that order.
 */
#pragma once
// A headless world with the game's ads facade on it, and a scripted ad
// service whose answers and ad events the test triggers itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager_wrapper.h"
#include "content/ads/ads_facade.h"
#include "core/saved_keys.h"
#include "platform/setting_keys.h"
#include "platform/world.h"

namespace ovr::ads_test {

inline constexpr double kFrame = 1.0 / 60;

// Answers every load on the next step (filled unless `fill` is false) and
// keeps each shown ad's events for the test to fire.
class ScriptedAdService final : public AdService {
 public:
  struct Load {
    AdFormat format;
    std::string unitId;
    bool userConsent;
  };

  explicit ScriptedAdService(World& world) : world_(world) {}

  void Initialize(InitCompletion done) override { pendingInit = std::move(done); }
  void SetTestDeviceIds(const std::vector<std::string>& ids) override { testDevices.push_back(ids); }
  void SetMediationConsent(bool consented) override { consents.push_back(consented); }
  void LoadFullScreen(AdFormat format, const std::string& unitId, const AdRequest& request,
                      FullScreenLoaded done) override {
    loads.push_back({format, unitId, request.userConsent});
    // Both values are copied now, so changing fill later does not alter an answer already on its
    // way, and the posted task does not refer to a request that may be gone.
    const bool filled = fill;
    const bool consent = request.userConsent;
    world_.reports().Post([this, format, filled, consent, done] {
      if (filled)
        done(std::unique_ptr<FullScreenAd>(std::make_unique<Ad>(*this, format, consent)));
      else
        done(Failure("no fill"));
    });
  }
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize, BannerPosition) override {
    // The consent is not known until the banner's Load supplies it, so false stands here until
    // then. The banner gets the index of its record and not a pointer, because loads may
    // reallocate as it grows.
    loads.push_back({AdFormat::Banner, unitId, false});
    return std::make_unique<Banner>(*this, loads.size() - 1);
  }

  // Reports the initialisation complete (on the next step).
  void CompleteInit() {
    // Valid only after Initialize has stored a callback. Moving it out means each CompleteInit
    // needs an Initialize before it. One adapter is reported as not ready so that tests can look
    // for its log line.
    auto done = std::move(pendingInit);
    world_.reports().Post([done] { done({{"ScriptedAdapter", true}, {"SlowAdapter", false}}); });
  }
  int CountLoads(AdFormat f) const {
    return static_cast<int>(std::count_if(loads.begin(), loads.end(), [f](const Load& l) { return l.format == f; }));
  }

  InitCompletion pendingInit;
  std::vector<std::vector<std::string>> testDevices;
  std::vector<bool> consents;
  std::vector<Load> loads;
  std::vector<AdFormat> shows;
  std::vector<bool> shownConsents;  // the consent each shown ad was requested with
  FullScreenEvents lastEvents;  // of the last shown ad
  bool fill = true;

 private:
  class Ad final : public FullScreenAd {
   public:
    Ad(ScriptedAdService& s, AdFormat f, bool consent) : service_(s), format_(f), consent_(consent) {}
    AdFormat format() const override { return format_; }
    bool CanShow() const override { return !shown_; }
    void Show(FullScreenEvents events) override {
      shown_ = true;
      service_.shows.push_back(format_);
      // The consent of the original request, not the current setting, which is how a test notices
      // an ad loaded under an outdated answer.
      service_.shownConsents.push_back(consent_);
      service_.lastEvents = std::move(events);
    }

   private:
    ScriptedAdService& service_;
    AdFormat format_;
    bool consent_;
    bool shown_ = false;
  };
  class Banner final : public BannerView {
   public:
    Banner(ScriptedAdService& s, std::size_t load) : service_(s), load_(load) {}
    void Load(const AdRequest& request, std::function<void(bool)> done) override {
      service_.loads[load_].userConsent = request.userConsent;
      // Banners succeed at once and ignore fill, unlike full-screen loads, which are answered on a
      // later step.
      done(true);
    }
    void Show() override {}
    void Hide() override {}

   private:
    ScriptedAdService& service_;
    std::size_t load_;
  };
  World& world_;
};

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    auto scripted = std::make_unique<ScriptedAdService>(world);
    // The raw pointer is taken before ownership moves to the world, and the service is set before
    // the facade is built.
    service = scripted.get();
    world.SetAdService(std::move(scripted));
    facadeElement = world.BuildFromPrefab([](World& w, Element& parent) { return BuildAdsFacade(w, parent); });
    world.Settle();
    ads = AdsManagerWrapper::Instance();
  }

  void Run(double seconds) {
    // Rounds to the nearest whole frame, so floating-point error cannot lose a step: 0.45 s gives
    // 27 frames, kFrame gives one and 0 gives none.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // initialize, the completion, and the whole 0.6 s load sequence.
  void InitializeFully(bool consent = true) {
    ads->initialize(consent);
    service->CompleteInit();
    Run(0.7);
    // A fatal assertion in a helper ends only the helper; the calling test carries on.
    ASSERT_TRUE(ads->InitSucceded);
  }
  bool LogHas(std::string_view part) {
    auto lines = world.log().TakeRecent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  // The other members are non-owning pointers to objects that live with this world.
  World world;
  ScriptedAdService* service = nullptr;
  Element* facadeElement = nullptr;
  AdsManagerWrapper* ads = nullptr;
};

}  // namespace ovr::ads_test
