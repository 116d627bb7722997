#pragma once
// The files the game keeps about its sessions in the data folder, beside the
// saved progress: the recordings of window sessions ("replays/session-*.ovrrec")
// and the crash reports ("crashes/new-crash-*.txt" until the next launch
// has told the player, then "crashes/crash-*.txt"). Names are spelt here only.
#include <filesystem>
#include <string_view>

namespace ovr::session_files {

inline constexpr std::string_view kReplaysFolder = "replays";
inline constexpr std::string_view kRecordingPrefix = "session-";
inline constexpr std::string_view kRecordingSuffix = ".ovrrec";
inline constexpr std::string_view kCrashesFolder = "crashes";
inline constexpr std::string_view kNewReportPrefix = "new-crash-";
inline constexpr std::string_view kReportPrefix = "crash-";
inline constexpr std::string_view kReportSuffix = ".txt";

bool IsRecordingName(const std::filesystem::path& file);
bool IsReportName(const std::filesystem::path& file);  // told or not

// Removes every recording and crash report of the data folder `dataDir`
// (regular files with those names only; links and folders are left alone).
// An empty path removes nothing. Returns how many files went.
int RemoveAll(const std::filesystem::path& dataDir);

}  // namespace ovr::session_files
