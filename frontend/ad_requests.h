#pragma once
// The front end's requests to the ads facade, in one place: the splash's
// initialisation and app-open ad, the start screen's bottom banner and the
// interstitials of the start screen and the level list. The facade decides
// whether a request is honoured (nothing is shown before its initialisation
// has completed); callers never wait or retry.
namespace ovr {
class World;
}

namespace ovr::frontend {

void InitializeAds(World& world, bool consent);
// After the player changed the consent answer: every ad loaded (or on its
// way) with the old answer is dropped and loaded again with the new one.
void ReloadAdsForConsent(World& world);
// False when there is no facade to ask.
bool ShowAppOpen(World& world);
void ShowInterstitial(World& world);
// The full-width adaptive banner at the bottom of the screen.
void ShowBottomBanner(World& world);

}  // namespace ovr::frontend
