#include "frontend/ad_requests.h"

#include "platform/world.h"

namespace ovr::frontend {

// Until the ads facade is part of the build, each request only leaves a
// diagnostic line.
void InitializeAds(World& world, bool consent) {
  world.log().Info(std::string("[ads] initialize consent ") + (consent ? "true" : "false"));
}

bool ShowAppOpen(World& world) {
  world.log().Info("[ads] app-open requested");
  return false;
}

void ShowInterstitial(World& world) { world.log().Info("[ads] interstitial requested"); }

void ShowBottomBanner(World& world) { world.log().Info("[ads] bottom banner requested"); }

}  // namespace ovr::frontend
