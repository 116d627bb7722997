/*
 * Picks the asset folder on each call; an empty OVENRUSH_ASSETS counts as unset.
 */
#include "app/asset_dir.h"

#include <cstdlib>

#ifndef OVR_ASSET_DIR
#define OVR_ASSET_DIR "assets"
#endif

namespace ovr {

std::filesystem::path AssetDir() {
  if (const char* env = std::getenv("OVENRUSH_ASSETS"); env && *env) return env;
  return OVR_ASSET_DIR;
}

}  // namespace ovr
