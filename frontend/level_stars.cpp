#include "frontend/level_stars.h"

#include <algorithm>

#include "core/saved_keys.h"
#include "platform/world.h"

namespace ovr {

void LevelStars::Start() {
  const int32_t best = world().store().GetInt(keys::StarsKey(LevelNo), keys::kStarsDefault);
  // A damaged value shows what it can: never more stars than the button has.
  const std::size_t shown = static_cast<std::size_t>(std::clamp<int32_t>(best, 0, static_cast<int32_t>(stars.size())));
  for (std::size_t i = 0; i < shown; ++i)
    if (Element* star = stars[i].get()) star->SetActive(true);
}

}  // namespace ovr
