/*
 * Recognises session recordings and crash reports by the prefix and suffix of their names, and
 * deletes them from their two folders with one shared directory walk that takes the name test as a
 * parameter.
 */
#include "platform/session_files.h"

#include <string>
#include <system_error>

namespace ovr::session_files {

namespace {

bool Named(const std::filesystem::path& file, std::string_view prefix, std::string_view suffix) {
  const std::string name = file.filename().string();
  // Strictly longer, so "session-.ovrrec" (8 + 7 characters) is refused, and the subtraction below
  // can't wrap.
  return name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int RemoveIn(const std::filesystem::path& folder, bool (*named)(const std::filesystem::path&)) {
  int removed = 0;
  std::error_code ec;
  // A folder that is missing or can't be read sets ec and ends the loop, leaving the count so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    // The link test is needed because is_regular_file follows links.
    if (!named(it->path()) || it->is_symlink(e2) || !it->is_regular_file(e2)) continue;
    if (std::filesystem::remove(it->path(), e2)) ++removed;
  }
  return removed;
}

}  // namespace

bool IsRecordingName(const std::filesystem::path& file) { return Named(file, kRecordingPrefix, kRecordingSuffix); }

bool IsReportName(const std::filesystem::path& file) {
  return Named(file, kNewReportPrefix, kReportSuffix) || Named(file, kReportPrefix, kReportSuffix);
}

int RemoveAll(const std::filesystem::path& dataDir) {
  // An empty path would otherwise turn into "replays" and "crashes" under the current directory.
  if (dataDir.empty()) return 0;
  return RemoveIn(dataDir / kReplaysFolder, IsRecordingName) + RemoveIn(dataDir / kCrashesFolder, IsReportName);
}

}  // namespace ovr::session_files
