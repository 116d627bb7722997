#pragma once
// The tips the level list's loading panel shows, one at random per loading.
// Each is a true rule of the game in plain words.
#include <array>
#include <string_view>

#include "platform/translation.h"

namespace ovr::screens {

inline constexpr std::array<const char*, 7> kLoadingHints{{
    N_("Serve quickly: the tip grows with the patience a customer has left."),
    N_("A pizza left in the oven too long burns. Tap it to send it to the dustbin."),
    N_("Each item goes to the customer who has waited longest for that recipe."),
    N_("Reach the level's coin target to pass. Earnings and tips fill the star bar."),
    N_("Pass the highest level you have unlocked to open the next one."),
    N_("An upgraded ingredient counts 10 coins instead of 5 in every item that contains it."),
    N_("Buy the oven upgrade in the market and the second oven bakes too."),
}};

}  // namespace ovr::screens
