#pragma once
// The remote configuration's client as the game uses it: ReturnAdIds gives
// the ad-unit document, the remote value of "AdIds" once the remote
// configuration is initialised, else the built-in default document (the
// simulated network's identifiers).
#include <string>

#include "platform/component.h"

namespace ovr {

class RemoteValues : public Component {
 public:
  static constexpr const char* kAdIdsKey = "AdIds";

  // Empty when the remote configuration is initialised but has no value.
  std::string ReturnAdIds() const;
  static std::string DefaultAdIdsDocument();
};

}  // namespace ovr
