#pragma once
// The real level-play screen with its market, and the taps a player makes in it.
#include <string>

#include "market/market_items.h"
#include "market/upgrade_market.h"
#include "unit/support/level_fixture.h"

namespace ovr::testing_market {

class MarketFixture : public test_support::LevelFixture {
 protected:
  UpgradeMarket* market() const { return gp->market.get(); }
  Element* Dialogs() const { return screen->FindChild("Dialogs"); }
  Element* Item(std::string_view name) const { return market()->Market->FindChild(name); }
  Element* DialogPart(std::string_view path) const { return market()->upgradeDialog->Find(path); }
  std::string DialogText(std::string_view path) const { return DialogPart(path)->GetComponent<Text>()->text(); }
  Button* ItemButton(std::string_view name) const { return Item(name)->GetComponent<Button>(); }

  bool OpenMarket() { return Tap(screen->Find("Hud/MarketBtn")); }
  // Opens the item's dialog and presses its buy button.
  bool Buy(std::string_view name) { return Tap(Item(name)) && Tap(DialogPart("Panel/Buy")); }
  void SlideFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(1.0 / 60);
  }
};

}  // namespace ovr::testing_market
