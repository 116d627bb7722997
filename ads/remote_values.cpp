/*
 * Supplies the text that AdsUnitLoader parses, from the remote configuration or from the built-in
 * identifiers.
 */
#include "ads/remote_values.h"

#include <nlohmann/json.hpp>

#include "ads/ad_unit_ids.h"
#include "platform/world.h"

namespace ovr {

std::string RemoteValues::ReturnAdIds() const {
  RemoteConfig& config = world().remoteConfig();
  if (!config.initialized()) return DefaultAdIdsDocument();
  // With no remote value the text is empty; the parser refuses that as invalid JSON, so the
  // identifiers in use stay.
  return config.GetString(kAdIdsKey).value_or(std::string());
}

std::string RemoteValues::DefaultAdIdsDocument() {
  nlohmann::json doc = {
      {"_inter", DefaultAdUnitIds::Interstitial()}, {"_rewarded", DefaultAdUnitIds::Rewarded()},
      {"_banner", DefaultAdUnitIds::Banner()},      {"_rectBanner", DefaultAdUnitIds::RectBanner()},
      {"_appOpen", DefaultAdUnitIds::AppOpen()},    {"_rewardInter", DefaultAdUnitIds::RewardInter()},
  };
  return doc.dump();
}

}  // namespace ovr
