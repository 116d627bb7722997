/*
 * Copies identifiers from the ad-unit document into the facade's components, some time after
 * Start. ReteriveAdIds parses the document into _model and walks a table that pairs each list with
 * its component's adUnitIds. Nothing is reloaded here: a component picks up a new identifier at
 * its next load.
 */
#include "ads/ads_unit_loader.h"

#include <array>

#include "ads/ads_manager_wrapper.h"
#include "platform/world.h"

namespace ovr {

AdsUnitLoader::AdsUnitLoader() {
  // CallLater in Start refers to the method by this name, so it is registered earlier, in the
  // constructor.
  RegisterOperation(kReteriveAdIds, [this] { ReteriveAdIds(); });
}

void AdsUnitLoader::Start() { CallLater(kReteriveAdIds, kRetrieveDelaySeconds); }

void AdsUnitLoader::ReteriveAdIds() {
  Log& log = world().log();
  RemoteValues* values = remoteValues.get();
  if (values == nullptr) {
    log.Warning("AdIds: no remote values to read the ad-unit document from; identifiers unchanged");
    return;
  }
  Result<AdsUnitModel> parsed = ParseAdsUnitModel(values->ReturnAdIds());
  if (!parsed) {
    log.Warning("AdIds: the ad-unit document is " + parsed.reason() + "; identifiers unchanged");
    return;
  }
  _model = std::move(parsed).value();
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance();
  if (ads == nullptr) {
    log.Warning("AdIds: no ads facade to give the identifiers to");
    return;
  }
  struct Target {
    const char* member;
    const std::vector<std::string>* entries;
    AdUnitIds* ids;
  };
  // An empty handle gives null: its list is still checked for length, but nothing is written.
  auto idsOf = [](auto& handle) -> AdUnitIds* { return handle ? &handle->adUnitIds : nullptr; };
  const std::array<Target, 6> targets{{
      {"_inter", &_model._inter, idsOf(ads->_inter)},
      {"_rewarded", &_model._rewarded, idsOf(ads->_rewarded)},
      {"_appOpen", &_model._appOpen, idsOf(ads->_appOpen)},
      {"_banner", &_model._banner, idsOf(ads->_banner)},
      {"_rectBanner", &_model._rectBanner, idsOf(ads->_rectBanner)},
      {"_rewardInter", &_model._rewardInter, idsOf(ads->_rewardInter)},
  }};
  // With one entry in "_banner" and three in the other lists, index 0 is set for all six, index 1
  // for the first three, and the run ends at "_banner".
  for (std::size_t index = 0; index < AdsUnitModel::kUsedEntries; ++index) {
    for (const Target& t : targets) {
      if (index >= t.entries->size()) {
        log.Warning("AdIds: \"" + std::string(t.member) + "\" has no usable entry " + std::to_string(index) +
                    "; stopped there, the identifiers set before it stay");
        return;
      }
      if (t.ids) (*t.ids)[index] = (*t.entries)[index];
    }
  }
}

}  // namespace ovr
