#pragma once

// File handling behind SqliteStore: creating the store file privately and
// moving a damaged one aside without ever overwriting or deleting anything.
// Private to platform/store_sqlite.cpp.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace ovr::store_files {

// SQLite's companion files of a database in WAL or rollback-journal mode.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

inline std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

inline bool Exists(const std::filesystem::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Makes sure `file` exists as a regular file readable by its owner only.
// Existing files are kept as they are apart from their mode.
inline bool CreatePrivateFile(const std::filesystem::path& file, std::string& why) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ok = false;
  } else if ((st.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0) {
    why = std::string("cannot set mode 0600: ") + std::strerror(errno);
    ok = false;
  }
  ::close(fd);
  if (ok) {
    // Companion files left by an earlier run get the same private mode.
    for (const char* suffix : kCompanionSuffixes) {
      const auto companion = WithSuffix(file, suffix);
      struct stat cs {};
      if (::stat(companion.c_str(), &cs) == 0 && S_ISREG(cs.st_mode) && (cs.st_mode & 077) != 0) {
        ::chmod(companion.c_str(), 0600);
      }
    }
  }
  return ok;
}

// UTC time as 20250131T235959Z, for the name of a moved-aside file.
inline std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm {};
  ::gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames without replacing an existing target.
inline bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot do it atomically: check first, then rename.
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves `file` and its companion files to "<file>.corrupt-<stamp>" (with
// "-2", "-3", ... appended when that name is taken). Returns the new path of
// the main file, or nothing with `why` set. The store must be closed.
inline std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                      std::string& why) {
  const std::string stamp = UtcStamp();
  for (int attempt = 1; attempt <= 100; ++attempt) {
    std::string suffix = ".corrupt-" + stamp;
    if (attempt > 1) suffix += "-" + std::to_string(attempt);
    const auto target = WithSuffix(file, suffix);
    bool taken = Exists(target);
    for (const char* companion : kCompanionSuffixes) {
      taken = taken || Exists(WithSuffix(target, companion));
    }
    if (taken) continue;
    // Companions first: a journal left beside a fresh database would be
    // replayed into it.
    for (const char* companion : kCompanionSuffixes) {
      const auto from = WithSuffix(file, companion);
      if (!Exists(from)) continue;
      if (!RenameNoReplace(from, WithSuffix(target, companion))) {
        why = "cannot move " + from.string() + ": " + std::strerror(errno);
        return std::nullopt;
      }
    }
    if (RenameNoReplace(file, target)) return target;
    if (errno == EEXIST) continue;
    why = "cannot move " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  why = "no free name for the damaged copy of " + file.string();
  return std::nullopt;
}

}  // namespace ovr::store_files
