#pragma once
// The names of the settings (see platform/settings.h); their defaults and
// accepted values are in the table in setting_keys.cpp.
#include <string_view>

namespace ovr::setting {

inline constexpr std::string_view kAds = "ads";  // simulated | off
inline constexpr std::string_view kAdsSimulated = "simulated";
inline constexpr std::string_view kAdsOff = "off";
inline constexpr std::string_view kAdFill = "ad_fill";                 // share of ad requests that get an ad
inline constexpr std::string_view kAdLoadDelay = "ad_load_delay";      // seconds from request to answer
inline constexpr std::string_view kAdCardSeconds = "ad_card_seconds";  // countdown of a full-screen ad
inline constexpr std::string_view kRateUsUrl = "rate_us_url";
inline constexpr std::string_view kMoreGamesUrl = "more_games_url";
inline constexpr std::string_view kPrivacyUrl = "privacy_url";

}  // namespace ovr::setting
