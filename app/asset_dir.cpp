/*
 * Turns the running executable's location into an ordered list of possible data folders and picks
 * the first that exists on disk. Filesystem lookups report failure through error codes, so an
 * unreadable link ends as an empty path, not an exception.
 */
#include "app/asset_dir.h"

#include <cstdlib>
#include <system_error>

#ifndef OVR_DATA_FROM_BIN
#define OVR_DATA_FROM_BIN "../share/games/ovenrush"
#endif

namespace ovr {

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !self.is_absolute()) return {};
  return self.parent_path();
}

std::vector<std::filesystem::path> AssetDirCandidates() {
  if (const char* env = std::getenv(kAssetsEnv); env && *env) return {env};
  const std::filesystem::path bin = ExecutableDir();
  if (bin.empty()) return {};
  // The ".." is folded by text alone: from /usr/games the second candidate becomes
  // /usr/share/games/ovenrush.
  return {bin / kBuildDataFolder, (bin / OVR_DATA_FROM_BIN).lexically_normal()};
}

std::filesystem::path AssetDir() {
  const std::vector<std::filesystem::path> candidates = AssetDirCandidates();
  std::error_code ec;
  for (const auto& c : candidates)
    if (std::filesystem::is_directory(c, ec)) return c;
  // No /proc: a folder that cannot exist, so nothing is read from the working folder.
  return candidates.empty() ? std::filesystem::path("/proc/self/exe/ovenrush-data") : candidates.back();
}

}  // namespace ovr
