#pragma once
// The advertising service the ads facade talks to. A real network's SDK can
// implement it later without touching the game; the built-in implementation
// is the simulated network (platform/ad_service_simulated.h).
//
// Contract: every callback is delivered on the main thread, through the
// world's report queue, never from inside the call that started it.
// Full-screen ads are loaded, then shown once; a banner view shows from its
// load until it is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace ovr {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };

// The names used in logs and in the driver's `ads` events.
std::string_view AdFormatName(AdFormat format);

struct AdapterStatus {
  std::string name;
  bool ready = false;
};
using InitCompletion = std::function<void(const std::vector<AdapterStatus>& adapters)>;

// What goes with every ad request.
struct AdRequest {
  bool userConsent = false;  // personalised ads only with the player's consent
};

// Banner places on the screen and sizes, in design pixels of the 1920 x 1080 canvas.
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
struct BannerSize {
  float width = 0;
  float height = 0;
  bool mediumRectangle = false;
  static BannerSize Standard() { return {640, 100, false}; }
  static BannerSize MediumRectangle() { return {450, 375, true}; }
  // The full width of a landscape screen, anchored at its top or bottom edge.
  static BannerSize FullWidthAdaptive() { return {1920, 90, false}; }
};

// What happens to a shown full-screen ad.
struct FullScreenEvents {
  std::function<void()> opened;
  std::function<void()> earnedReward;  // rewarded formats, when watched through
  std::function<void()> closed;
  std::function<void(const std::string& why)> failedToShow;
};

// A loaded full-screen ad; it can be shown once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  virtual bool CanShow() const = 0;
  virtual void Show(FullScreenEvents events) = 0;
};

// The ad (never null), or the reason none loaded.
using FullScreenLoaded = std::function<void(Result<std::unique_ptr<FullScreenAd>> loaded)>;

// A banner on the screen. Destroying the view removes it.
class BannerView {
 public:
  virtual ~BannerView() = default;
  // `done(true)` when it loaded (and shows), `done(false)` on no fill.
  virtual void Load(const AdRequest& request, std::function<void(bool loaded)> done) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // Starts the service; `done` gets the state of every mediation adapter.
  // A service that never completes means no ads (the facade stays idle).
  virtual void Initialize(InitCompletion done) = 0;
  // Devices that are to receive test ads.
  virtual void SetTestDeviceIds(const std::vector<std::string>& ids) = 0;
  // The consent answer reported to the mediation partner.
  virtual void SetMediationConsent(bool consented) = 0;

  virtual void LoadFullScreen(AdFormat format, const std::string& unitId, const AdRequest& request,
                              FullScreenLoaded done) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                                   BannerPosition position) = 0;

  // What the service was asked and did since the last call, oldest first
  // ("request interstitial", "show rewarded", "reward rewarded", ...), for
  // the automation driver. A service that keeps no record returns nothing.
  virtual std::vector<std::string> TakeEvents() { return {}; }
};

}  // namespace ovr
