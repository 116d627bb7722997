/*
 * Checks web addresses and hands the accepted ones to xdg-open as a child process. Failures
 * surface in two ways: a refused address or a failed start makes Open return false at once, while
 * an opener that ends badly is noticed only when it is reaped, at a later Open or TakeFailures.
 * Both raise the same failure count. The recording opener applies the same check but starts
 * nothing.
 */
#include "platform/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "platform/log.h"

// POSIX leaves the declaration of environ to the program; it is passed on so that the child gets
// this process's environment.
extern char** environ;

namespace ovr {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;

// Only s is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The first character must be a letter or digit, so an empty host and one starting with a dash or
// dot are refused.
bool IsHostName(std::string_view host) {
  if (host.empty() || !IsAlnum(host.front())) return false;
  for (char c : host) {
    if (!IsAlnum(c) && c != '-' && c != '.' && c != '_') return false;
  }
  return true;
}

bool IsIpv6(std::string_view inner) {
  if (inner.empty()) return false;
  for (char c : inner) {
    if (!IsHex(c) && c != ':' && c != '.') return false;
  }
  return inner.find(':') != std::string_view::npos;
}

bool IsPort(std::string_view port) {
  // At most five digits, so value stays at or below 99999 and cannot overflow.
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

std::string Quoted(std::string_view url) {
  constexpr std::size_t kShown = 200;
  std::string out = "\"";
  out += url.substr(0, kShown);
  if (url.size() > kShown) out += "...";
  out += '"';
  return out;
}

}  // namespace

bool IsSafeWebUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Leaves printable ASCII without the space. The backslash goes too, because browsers read it
    // as a slash and would end the host somewhere else.
    if (u <= 0x20 || u >= 0x7f || c == '\\') return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // The part up to the path, query or fragment: "shop:8080/a?b" gives "shop:8080". With none of
  // them, find_first_of returns npos and substr takes everything.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;

  std::string_view port;
  bool hasPort = false;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    // For "[::1]:80" the bracket closes at 4, the inner part is "::1" and ":80" is left for the
    // port.
    if (close == std::string_view::npos || !IsIpv6(authority.substr(1, close - 1))) return false;
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      hasPort = true;
      port = after.substr(1);
    }
  } else {
    // Split at the first colon, so a second one lands in the port and IsPort refuses it.
    const auto colon = authority.find(':');
    if (!IsHostName(authority.substr(0, colon))) return false;
    if (colon != std::string_view::npos) {
      hasPort = true;
      port = authority.substr(colon + 1);
    }
  }
  // hasPort tells "host", which is accepted, from "host:", whose empty port is refused.
  return !hasPort || IsPort(port);
}

// One last look without waiting: openers still running do not hold up the exit.
SystemUrlOpener::~SystemUrlOpener() { ReapFinished(); }

void SystemUrlOpener::ReapFinished() {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    const pid_t done = ::waitpid(static_cast<pid_t>(*it), &status, WNOHANG);
    // With WNOHANG, 0 means still running, so it stays in the list. A negative result means there
    // is nothing to wait for; the entry is dropped below without counting as a failure.
    if (done == 0) {
      ++it;
      continue;
    }
    // Death by a signal counts as a failure as well as a non-zero exit code.
    if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      log_.Warning("url: xdg-open did not succeed (status " + std::to_string(status) + ")");
      CountFailure();
    }
    it = children_.erase(it);
  }
}

bool SystemUrlOpener::Open(std::string_view url) {
  ReapFinished();
  if (!IsSafeWebUrl(url)) {
    log_.Warning("url: refusing to open unsafe address " + Quoted(url));
    CountFailure();
    return false;
  }
  // A string_view need not end in a null character, which argv requires.
  const std::string target(url);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // Looks the program up in PATH and returns the error code itself, hence strerror(rc) and not
  // errno.
  const int rc = ::posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_.Warning(std::string("url: cannot start xdg-open: ") + std::strerror(rc));
    CountFailure();
    return false;
  }
  // Kept for ReapFinished; an ended child that is never waited for would remain as a zombie.
  children_.push_back(static_cast<int>(pid));
  log_.Info("url: opening " + Quoted(url));
  return true;
}

bool RecordingUrlOpener::Open(std::string_view url) {
  // Tested before openerMissing, so a refused address is logged as unsafe even when the opener is
  // set to fail.
  if (!IsSafeWebUrl(url)) {
    if (log_ != nullptr) log_->Warning("url: refusing to open unsafe address " + Quoted(url));
    CountFailure();
    return false;
  }
  if (openerMissing) {
    if (log_ != nullptr) log_->Warning("url: no opener for " + Quoted(url));
    CountFailure();
    return false;
  }
  opened.emplace_back(url);
  if (log_ != nullptr) log_->Info("url: opening " + Quoted(url));
  return true;
}

}  // namespace ovr
