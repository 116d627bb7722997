/*
 * Names new session recordings and deletes old ones. Both work from the directory as it is at the
 * time of the call, and filesystem errors are skipped over instead of thrown where an error code
 * is taken.
 */
#include "app/replay/replay_folder.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include "platform/session_files.h"

namespace ovr::replay {

namespace {

struct Entry {
  std::filesystem::path path;
  uint64_t bytes;
};

std::vector<Entry> Recordings(const std::filesystem::path& folder) {
  std::vector<Entry> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!session_files::IsRecordingName(it->path()) || !it->is_regular_file(e2) || it->is_symlink(e2)) continue;
    const uint64_t size = it->file_size(e2);
    // A file whose size can't be read still counts as a recording, with 0 bytes.
    out.push_back({it->path(), e2 ? 0 : size});
  }
  // Directory iteration has no set order, and pruning relies on the oldest coming first.
  std::sort(out.begin(), out.end(),
            [](const Entry& a, const Entry& b) { return a.path.filename() < b.path.filename(); });
  return out;
}

}  // namespace

std::filesystem::path NewRecordingPath(const std::filesystem::path& folder, int64_t unixSeconds, int pid) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = std::string(session_files::kRecordingPrefix) + stamp + "-" + std::to_string(pid);
  const std::string suffix(session_files::kRecordingSuffix);
  std::filesystem::path p = folder / (base + suffix);
  std::error_code ec;
  // The status of the link itself is asked for, so a dangling link also counts as a taken name. A
  // second session with the same second and pid gets "-2", the next "-3".
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(p, ec)); ++n)
    p = folder / (base + "-" + std::to_string(n) + suffix);
  return p;
}

std::vector<std::filesystem::path> PruneRecordings(const std::filesystem::path& folder, std::size_t keep,
                                                   uint64_t maxBytes, const std::filesystem::path& current) {
  std::vector<Entry> files = Recordings(folder);
  uint64_t total = 0;
  for (const Entry& e : files) total += e.bytes;
  std::size_t count = files.size();
  std::vector<std::filesystem::path> removed;
  for (const Entry& e : files) {
    // Both limits must hold before it stops: with 22 small files and a keep of 20, the two oldest
    // go.
    if (count <= keep && total <= maxBytes) break;
    // The current file is passed over but still counts towards both limits, so newer files may go
    // in its place.
    if (!current.empty() && e.path.filename() == current.filename()) continue;
    std::error_code ec;
    // A file that could not be removed stays in the totals, and the loop moves on to the next
    // oldest.
    if (!std::filesystem::remove(e.path, ec) || ec) continue;
    removed.push_back(e.path);
    --count;
    total -= e.bytes;
  }
  return removed;
}

}  // namespace ovr::replay
