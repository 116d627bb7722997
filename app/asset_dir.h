#pragma once
// Where the game's files are, found from the executable's own real location
// so that the build tree and an install tree under any prefix both work; no
// absolute path is compiled in (cmake/install_layout.cmake has the layout).
//
// The data folder (art in sprites/, translation catalogs in locale/), the
// first of:
//   1. $OVENRUSH_ASSETS when it is set: nothing else is looked at;
//   2. ovenrush-data beside the executable (the build tree);
//   3. the install tree's data folder (share/games/ovenrush from games/).
#include <filesystem>
#include <vector>

namespace ovr {

// The environment variable that names the data folder instead.
constexpr const char* kAssetsEnv = "OVENRUSH_ASSETS";
// The build tree's data folder, beside the executable.
constexpr const char* kBuildDataFolder = "ovenrush-data";

// The folder of the running executable, symbolic links resolved; empty when
// the system does not say (no /proc).
std::filesystem::path ExecutableDir();

// The folders looked at, in order.
std::vector<std::filesystem::path> AssetDirCandidates();

// The first candidate that is a folder; when none is, the last one, so that
// a message names where the data was expected. Never a path relative to the
// working folder unless $OVENRUSH_ASSETS says so.
std::filesystem::path AssetDir();

}  // namespace ovr
