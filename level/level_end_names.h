#pragma once
// Names the level end shares with the scene data (the market's own names
// are in market/market_items.h).
namespace ovr::names {

// The extra-customer offer's rewarded-video button, by element name.
inline constexpr const char* kVideoBtn = "VideoBtn";
// The pause dialog's earnings label.
inline constexpr const char* kPauseEarnedCoins = "GoalCoins/EarnedCoins";

}  // namespace ovr::names
