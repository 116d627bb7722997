#pragma once

// File handling behind the saved store and the log: creating files for the
// owner only, never through a symbolic link, and moving a damaged file aside
// without ever overwriting or deleting anything. Private to platform/.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/outcome.h"

namespace ovr::private_files {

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

// What sits at a path, without following a symbolic link: empty for nothing
// or a regular file, else a description ("a symbolic link", "a folder", ...).
inline std::string NonRegularKind(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device or other special file";
}

// How creating or opening a private file went.
struct FileOpen {
  int fd = -1;
  int err = 0;  // errno of the failure; 0 when it failed because the file is not regular
  Outcome outcome;
};

// Opens `file` (creating it with mode 0600) without following a symbolic
// link, checks that it is a regular file and gives it mode 0600.
inline FileOpen OpenPrivateFile(const std::filesystem::path& file, int flags) {
  FileOpen out;
  out.fd = ::open(file.c_str(), flags | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (out.fd < 0) {
    out.err = errno;
    out.outcome = Failure(out.err == ELOOP ? "it is a symbolic link" : std::strerror(out.err));
    if (out.err == ELOOP) out.err = 0;
    return out;
  }
  struct stat st {};
  if (::fstat(out.fd, &st) != 0) {
    out.err = errno;
    out.outcome = Failure(std::strerror(out.err));
  } else if (!S_ISREG(st.st_mode)) {
    out.outcome = Failure("not a regular file");
  } else if ((st.st_mode & 0777) != 0600 && ::fchmod(out.fd, 0600) != 0) {
    out.err = errno;
    out.outcome = Failure(std::string("cannot set mode 0600: ") + std::strerror(out.err));
  }
  if (!out.outcome) {
    ::close(out.fd);
    out.fd = -1;
  }
  return out;
}

// Makes sure `file` exists as a regular file readable by its owner only.
// Existing files are kept as they are apart from their mode.
inline FileOpen CreatePrivateFile(const std::filesystem::path& file) {
  FileOpen out = OpenPrivateFile(file, O_RDWR);
  if (out.fd < 0) return out;
  ::close(out.fd);
  out.fd = -1;
  // Companion files left by an earlier run get the same private mode.
  for (const char* suffix : kCompanionSuffixes) {
    const auto companion = WithSuffix(file, suffix);
    struct stat cs {};
    if (::lstat(companion.c_str(), &cs) == 0 && S_ISREG(cs.st_mode) && (cs.st_mode & 077) != 0) {
      ::chmod(companion.c_str(), 0600);
    }
  }
  return out;
}

// Copies a regular file (never through a link) to a new file `to`.
inline bool CopyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (in < 0) return false;
  struct stat st {};
  bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
  const int out = ok ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
  ok = out >= 0;
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      done += w > 0 ? w : 0;
    }
  }
  if (out >= 0 && ::close(out) != 0) ok = false;
  ::close(in);
  return ok;
}

// UTC time as 20250131T235959Z, for the name of a moved-aside file.
inline std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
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

// Moves `file` and its companion files (`companions`: whether the store's
// companions go with it) to "<file>.corrupt-<stamp>" (with "-2", "-3", ...
// appended when that name is taken), whatever kind of file each is: a link is
// moved, not followed. Gives the new path of the main file, or why it could
// not be moved. The store must be closed.
inline Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, bool companions = true) {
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
      if (!companions) break;
      const auto from = WithSuffix(file, companion);
      if (!Exists(from)) continue;
      if (!RenameNoReplace(from, WithSuffix(target, companion))) {
        return Failure("cannot move " + from.string() + ": " + std::strerror(errno));
      }
    }
    if (RenameNoReplace(file, target)) return target;
    if (errno == EEXIST) continue;
    return Failure("cannot move " + file.string() + ": " + std::strerror(errno));
  }
  return Failure("no free name for the damaged copy of " + file.string());
}

}  // namespace ovr::private_files
