// The level screen's way to its market (market/upgrade_market.h): the
// market button, the back key and the level-end reward reach the listing
// through these.
#include "level/gameplay.h"
#include "market/upgrade_market.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {
namespace {

UpgradeMarket* MarketOf(const Gameplay& g) {
  UpgradeMarket* m = g.market.get();
  if (!m) LogWarning(g.world().log(), "Level", "the level screen has no market");
  return m;
}

}  // namespace

void Gameplay::RegisterMarketOperations() {
  RegisterOperation("OnMarket", [this] { OnMarket(); });
  RegisterOperation("OnMarketClose", [this] { OnMarketClose(); });
  RegisterOperation("PriceCheckAndDim", [this] { PriceCheckAndDim(); });
}

void Gameplay::OnMarket() {
  if (UpgradeMarket* m = MarketOf(*this)) m->OnMarket();
}

void Gameplay::OnMarketClose() {
  if (UpgradeMarket* m = MarketOf(*this)) m->OnMarketClose();
}

void Gameplay::PriceCheckAndDim() {
  if (UpgradeMarket* m = MarketOf(*this)) m->PriceCheckAndDim();
}

bool Gameplay::IsMarketOpen() const { return market && market->IsMarketOpen(); }
bool Gameplay::IsUpgradeDialogOpen() const { return market && market->IsUpgradeDialogOpen(); }

}  // namespace ovr
