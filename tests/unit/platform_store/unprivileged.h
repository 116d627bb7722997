#pragma once

// Runs a check in a child process as an ordinary user, so that file modes
// mean what they say even when the tests run as root.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace ovr::test {

// The user a root test run drops to ("nobody" on Debian).
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs `check` in a child process; when the tests run as root, the child
// first owns `dir` (and everything in it) over to an ordinary user and
// becomes that user. Returns what `check` returned (empty: it held), or
// what went wrong with the child.
inline std::string RunUnprivileged(const std::filesystem::path& dir, const std::function<std::string()>& check) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string result;
    if (::geteuid() == 0) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        ::lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId);
      }
      if (::chown(dir.c_str(), kUnprivilegedId, kUnprivilegedId) != 0 || ::setgroups(0, nullptr) != 0 ||
          ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0) {
        result = "cannot become an ordinary user";
      }
    }
    if (result.empty()) result = check();
    if (result.empty()) result = "ok";
    const ssize_t written = ::write(pipeFds[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + out;
  return out == "ok" ? std::string() : out;
}

}  // namespace ovr::test
