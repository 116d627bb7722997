#pragma once
// The pieces of the level-play screen's template, each built under the
// element it is given and wired to the screen's Gameplay.
#include <functional>
#include <string>

#include "platform/element.h"
#include "platform/math.h"
#include "platform/world.h"

namespace ovr {

class Gameplay;
class PriceManage;
class UpgradeMarket;
class TweenPosition;

namespace levelcontent {

// Parts of the screen that one builder makes and another finds.
inline constexpr const char* kKitchen = "Kitchen";
inline constexpr const char* kHud = "Hud";
inline constexpr const char* kDialogs = "Dialogs";

// The cafe: wall, counter, the three customers with their order cards,
// patience bars and hint bars, and the arrival-queue wiring.
void BuildCafe(World& world, Element& parent, Gameplay& gameplay);
// The HUD: coins, customers, tips, the star bar's marks and the sound toggle;
// the hidden working labels.
void BuildHud(World& world, Element& parent, Gameplay& gameplay);
// The dimming backdrop, the briefing with its Play button, the result
// dialogs, the pause dialog.
void BuildDialogs(World& world, Element& parent, Gameplay& gameplay);
// The market: its HUD button, the listing, the upgrade dialog and the
// coin-reward panel (under `dialogs`), with an UpgradeMarket on the screen.
void BuildMarket(World& world, Element& hud, Element& dialogs, Gameplay& gameplay);
// Points the market's upgrade pictures at the kitchen's ingredient buttons
// of the same names.
void WireMarketPictures(Element& ingredients, UpgradeMarket& market);
// Puts every order item of the cafe's order cards into its price group.
void WirePrices(PriceManage& prices, const Gameplay& gameplay);
// The pass and fail dialogs, the extra-customer offer and the rate-us prompt.
void BuildResultDialogs(World& world, Element& parent, Gameplay& gameplay);
// A dialog's drop-in position tween, on real time (dialogs open while the
// game clock is stopped).
TweenPosition& DropIn(Element& panel, float fromY, float seconds);
// A round button with an icon on it.
Element* IconButton(World& world, Element& parent, const char* name, const char* face, const char* icon, Vec3 pos,
                    float size, std::function<void()> onClick);
// A full star over its empty slot, hidden, with the scale tween that pops it in.
// "No video right now" on a panel with a video button, over the button at
// `pos` while it shows.
void AddNoVideoNote(World& world, Element& panel, Vec3 pos);

Element* StarWithSlot(World& world, Element& parent, const std::string& name, Vec3 pos, float size);
// The six looks' sprite arrays.
void SetLooks(Gameplay& gameplay);

}  // namespace levelcontent
}  // namespace ovr
