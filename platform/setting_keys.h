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
inline constexpr std::string_view kAdCardSeconds = "ad_card_seconds";  // countdown of a rewarded ad
inline constexpr std::string_view kRateUsUrl = "rate_us_url";
inline constexpr std::string_view kMoreGamesUrl = "more_games_url";
inline constexpr std::string_view kPrivacyUrl = "privacy_url";
inline constexpr std::string_view kRecord = "record";  // on | off: window sessions are recorded in replays/
// auto | a code of Languages() (platform/translation.h); auto is the
// system's language in the window and English headless.
inline constexpr std::string_view kLanguage = "language";
inline constexpr std::string_view kLanguageAuto = "auto";

// The player's own settings, shown on the settings screen.
inline constexpr std::string_view kMusicVolume = "music_volume";  // 0 to 100
inline constexpr std::string_view kSoundVolume = "sound_volume";  // 0 to 100
inline constexpr std::string_view kFullscreen = "fullscreen";     // off | on
inline constexpr std::string_view kTextSize = "text_size";        // normal | large
inline constexpr std::string_view kTextNormal = "normal";
inline constexpr std::string_view kTextLarge = "large";
inline constexpr std::string_view kReduceMotion = "reduce_motion";  // off | on
inline constexpr std::string_view kKeyHints = "key_hints";          // off | on
inline constexpr std::string_view kWindow = "window";               // WxH+X+Y, saved when the window closes
inline constexpr std::string_view kOff = "off";
inline constexpr std::string_view kOn = "on";

}  // namespace ovr::setting
