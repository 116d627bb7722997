#pragma once
// The level curve: how many customers each of the ten levels brings. Level 1
// is the short guided level, then the count rises by about one a level.
#include <array>

#include "core/level_properties.h"

namespace ovr::screens {

inline constexpr std::array<LevelNumbers, 10> kLevelCurve{{
    {1, 3},
    {2, 5},
    {3, 6},
    {4, 7},
    {5, 8},
    {6, 8},
    {7, 9},
    {8, 10},
    {9, 11},
    {10, 12},
}};

}  // namespace ovr::screens
