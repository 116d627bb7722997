#pragma once

// Opening a web address in the player's browser (the store pages).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ovr {

class Log;

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was accepted and the system's opener started with
  // it; false (counted as a failure) for an unsafe address or an opener that
  // could not start.
  virtual bool Open(std::string_view url) = 0;
  // How many addresses could not be opened since the last call: the refused
  // ones, openers that did not start, and openers that have since ended with
  // an error. Polled every frame by the notice that tells the player.
  int TakeFailures() {
    CheckFinished();
    return std::exchange(failures_, 0);
  }

 protected:
  // Looks at openers that have ended since the last look.
  virtual void CheckFinished() {}
  void CountFailure() { ++failures_; }

 private:
  int failures_ = 0;
};

// True for "http://" or "https://" (scheme in any case) followed by a host
// name or bracketed IPv6 address, an optional port, and printable ASCII only:
// no spaces, control characters, backslashes or user-info ("user@host").
bool IsSafeWebUrl(std::string_view url);

// Starts `xdg-open URL` directly (no shell), with standard input and output
// on /dev/null so the browser cannot read the driver's script or write into
// its answers. Unsafe addresses are refused with a warning in the log. An
// opener that exits with an error counts as a failure when it is reaped.
class SystemUrlOpener final : public UrlOpener {
 public:
  explicit SystemUrlOpener(Log& log) : log_(log) {}
  ~SystemUrlOpener() override;
  bool Open(std::string_view url) override;

 private:
  void CheckFinished() override { ReapFinished(); }
  void ReapFinished();

  Log& log_;
  std::vector<int> children_;  // started openers not yet reaped
};

// Records the addresses instead of opening them (headless runs and tests).
// Applies the same check as SystemUrlOpener.
class RecordingUrlOpener final : public UrlOpener {
 public:
  explicit RecordingUrlOpener(Log* log = nullptr) : log_(log) {}
  bool Open(std::string_view url) override;

  std::vector<std::string> opened;
  // For tests: every later Open fails as an opener that cannot start would.
  bool openerMissing = false;
  // For tests: an opener started earlier has ended with an error.
  void OpenerFailed() { CountFailure(); }

 private:
  Log* log_;
};

}  // namespace ovr
