#pragma once
// The data folder's replays/ (platform/session_files.h): one file a window session, named by the time
// it started ("session-20270101-170512-4242.ovrrec", UTC, then the process
// id), so names sort oldest first. The folder keeps the last kKeptSessions
// files and at most kMaxFileBytes together, the oldest removed first; the
// session being recorded is never removed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ovr::replay {

inline constexpr std::size_t kKeptSessions = 20;

// A fresh name in `folder` for a session started at `unixSeconds` by `pid`.
std::filesystem::path NewRecordingPath(const std::filesystem::path& folder, int64_t unixSeconds, int pid);

// Removes the oldest recordings until at most `keep` remain and they take at
// most `maxBytes` together; `current` is kept whatever its size. Only
// regular files named like a recording are counted or removed (a link or a
// folder at such a name is left alone). Returns the files removed.
std::vector<std::filesystem::path> PruneRecordings(const std::filesystem::path& folder, std::size_t keep,
                                                   uint64_t maxBytes, const std::filesystem::path& current = {});

}  // namespace ovr::replay
