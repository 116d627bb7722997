/*
 * Holds the settings as one constant table that the checks, the defaults and the file reader in
 * platform/settings.cpp all work from. A row gives key, default, kind, help, then the choices or
 * the range; Number rows pass {} for the choices to reach min and max. The Settings constructor
 * copies the defaults without checking them, so a row's default has to satisfy its own kind,
 * choices and range. Keys have to be unique, since FindSetting returns the first match. The order
 * within a choices text has no effect on what is accepted.
 */
#include "platform/setting_keys.h"

#include <array>

#include "platform/settings.h"

namespace ovr {
namespace {

using setting::kAdCardSeconds;
using setting::kAdFill;
using setting::kAdLoadDelay;
using setting::kAds;

// Every setting of the game. Add a row to add a key.
constexpr std::array kTable{
    SettingSpec{kAds, setting::kAdsSimulated, SettingKind::Choice,
                "ad service: simulated (built-in test network) or off (no ads at all)", "simulated|off"},
    SettingSpec{
        kAdFill, "1", SettingKind::Number, "share of ad requests the simulated network fills, 0 to 1", {}, 0, 1},
    SettingSpec{
        kAdLoadDelay, "0.5", SettingKind::Number, "seconds the simulated network takes to answer a request", {}, 0, 60},
    SettingSpec{kAdCardSeconds, "5", SettingKind::Number, "seconds a simulated rewarded ad counts down", {}, 0, 60},
    SettingSpec{setting::kRateUsUrl, "https://ovenrush.example/rate", SettingKind::WebAddress,
                "page opened to rate the game"},
    SettingSpec{setting::kMoreGamesUrl, "https://ovenrush.example/games", SettingKind::WebAddress,
                "page opened for more games"},
    SettingSpec{setting::kPrivacyUrl, "https://ovenrush.example/privacy", SettingKind::WebAddress,
                "the privacy policy page"},
    SettingSpec{setting::kMusicVolume, "100", SettingKind::Number, "music volume, 0 to 100", {}, 0, 100},
    SettingSpec{setting::kSoundVolume, "100", SettingKind::Number, "sound effects volume, 0 to 100", {}, 0, 100},
    SettingSpec{setting::kFullscreen, setting::kOff, SettingKind::Choice, "open the window in full screen", "off|on"},
    SettingSpec{setting::kTextSize, setting::kTextNormal, SettingKind::Choice,
                "size of every label: normal, or large (at least 1.25 times)", "normal|large"},
    SettingSpec{setting::kReduceMotion, setting::kOff, SettingKind::Choice,
                "no camera zoom, shakes or confetti; fades instead of slides", "off|on"},
    SettingSpec{setting::kWindow, "", SettingKind::WindowPlace,
                "the window's size and place when it last closed, WIDTHxHEIGHT+X+Y (empty: the default)"},
    SettingSpec{setting::kKeyHints, setting::kOff, SettingKind::Choice, "show each kitchen station's key on it",
                "off|on"},
    SettingSpec{setting::kRecord, setting::kOn, SettingKind::Choice,
                "on: each window session is recorded in the data folder's replays/ (the last 20); off: none", "on|off"},
    // The choices are the codes of Languages(); a test keeps the two alike.
    SettingSpec{setting::kLanguage, setting::kLanguageAuto, SettingKind::Choice,
                "language of the game's texts: auto (the system's in the window, English headless) or a language",
                "auto|en|de|es|fr|it|pt_BR|ru"},
};

}  // namespace

// The span views a constant array that lasts as long as the program, so the SettingSpec pointers
// FindSetting takes from it stay valid. The table is built at compile time, so it can be read even
// while other globals are being initialised.
std::span<const SettingSpec> SettingKeys() { return kTable; }

}  // namespace ovr
