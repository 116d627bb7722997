#pragma once
// Replaces the ad components' identifiers with those of the ad-unit document
// (RemoteValues::ReturnAdIds), 5 s of game time after its first frame. For
// index 0, 1, 2 in turn it sets that entry of the interstitial, rewarded
// video, app-open, banner, medium-rectangle and rewarded-interstitial lists,
// in this order. A document it can't read changes nothing; one that runs out
// of entries stops there and keeps what was set before. Either gets one log
// line.
#include <string>

#include "ads/ads_unit_model.h"
#include "ads/remote_values.h"
#include "platform/component.h"

namespace ovr {

class AdsUnitLoader : public Component {
 public:
  static constexpr float kRetrieveDelaySeconds = 5;
  static inline const NameId kReteriveAdIds = InternName("ReteriveAdIds");

  AdsUnitModel _model;
  std::string AdsIdsData;  // set in the scene; not used
  Handle<RemoteValues> remoteValues;

  AdsUnitLoader();
  void ReteriveAdIds();

 protected:
  void Start() override;
};

}  // namespace ovr
