#pragma once
// Where the game's art lives: $OVENRUSH_ASSETS when set, else the assets
// folder of the source tree the game was built from.
#include <filesystem>

namespace ovr {

std::filesystem::path AssetDir();

}  // namespace ovr
