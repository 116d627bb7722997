#pragma once

// Where saved progress and settings live.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/outcome.h"

namespace ovr {

struct DataDirs {
  std::filesystem::path data;
  std::filesystem::path config;
  // Ok when both folders exist or were made; otherwise what went wrong. The
  // paths are still filled in, and the store falls back to memory.
  Outcome made;
};

// Looks up an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

// With `overrideDir` (--data-dir) both folders are that folder. Otherwise
// $XDG_DATA_HOME/ovenrush and $XDG_CONFIG_HOME/ovenrush, where an unset,
// empty or relative variable means ~/.local/share and ~/.config. Missing
// folders are created with mode 0700; existing ones are left as they are.
DataDirs ResolveDataDirs(const std::optional<std::filesystem::path>& overrideDir);
DataDirs ResolveDataDirs(const std::optional<std::filesystem::path>& overrideDir, const EnvLookup& env);

// Where rasterised art is cached between runs: with `overrideDir` (--data-dir)
// its "cache" subfolder, so tests and benchmarks never touch the user's
// cache; otherwise $XDG_CACHE_HOME/ovenrush, where an unset, empty or
// relative variable means ~/.cache. Nothing is created here.
std::filesystem::path ResolveCacheDir(const std::optional<std::filesystem::path>& overrideDir);
std::filesystem::path ResolveCacheDir(const std::optional<std::filesystem::path>& overrideDir, const EnvLookup& env);

// Creates every missing folder of `dir` with mode 0700; fails with the
// reason when one can't be made or `dir` is not a folder.
Outcome MakePrivateDirs(const std::filesystem::path& dir);

// The saved store's file inside the data folder.
std::filesystem::path StoreFilePath(const DataDirs& dirs);

// Checks a folder given on the command line (--data-dir) before anything
// runs: its path (made absolute) must leave room for the store's files within
// `maxFilePath` characters, and it must be a folder that can be written, made
// (mode 0700) when missing. Fails with what is wrong.
Outcome CheckDataDir(const std::filesystem::path& dir, std::size_t maxFilePath);

}  // namespace ovr
