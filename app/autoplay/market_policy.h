#pragma once
// How the autoplay player spends its saved coins: at the start of a level
// it opens the market from the HUD, reads its coins and the prices there,
// and buys the cheapest upgrade it can afford among the things this level's
// kitchen shows (its ingredient buttons and machines, and the oven while the
// second one is locked), then the next cheapest while the coins last; then
// it closes the market and plays. Price upgrades count from the next level
// on, machine and oven upgrades at once.
#include <string>
#include <vector>

#include "app/autoplay/session.h"

namespace ovr::autoplay {

struct Purchase {
  std::string item;  // the market item's name
  int price = 0;
};

// Shops as above. `reaction` is the player's time between taps. Returns
// what was bought, in order, and sets `coinsSeen` to the coins the market
// showed when it opened (-1 when it could not be opened).
std::vector<Purchase> Shop(Session& session, double reaction, int& coinsSeen);

}  // namespace ovr::autoplay
