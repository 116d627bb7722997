/*
 * Writes a text report when a fatal signal strikes and, at a later start, finds such reports and
 * words them for the player. InstallCrashHandler fills fixed global buffers and registers
 * OnFatalSignal, which builds the report from those buffers with plain writes. SetRecordingPath
 * has to come after InstallCrashHandler, which sets the recording's length back to zero.
 * TakeUntoldReports reads back the recording line the handler wrote, renames the file and returns
 * the UntoldCrash values that NoticeText and DetailText put into words.
 */
#include "app/crash/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "app/replay/build_id.h"
#include "platform/session_files.h"
#include "platform/translation.h"

namespace ovr::crash {

namespace {

using session_files::kNewReportPrefix;
using session_files::kReportPrefix;
constexpr const char* kRecordingLine = "recording: ";
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr std::size_t kAltStackBytes = 64 * 1024;

// Everything the handler reads, made before any signal can come.
char gReportPath[PATH_MAX];
char gPreamble[512];  // version and build lines
char gRecording[PATH_MAX + 16];
// Zero means there is no recording to name: the handler then writes the label with nothing after
// it.
volatile sig_atomic_t gRecordingLength = 0;
volatile sig_atomic_t gInHandler = 0;

// Cuts text that is too long and still ends it with a NUL: with a cap of 512, at most 511 bytes
// are kept. The cap must be at least 1, or the subtraction wraps.
void Copy(char* dst, std::size_t cap, const std::string& s) {
  const std::size_t n = std::min(s.size(), cap - 1);
  std::memcpy(dst, s.data(), n);
  dst[n] = '\0';
}

// write may take only part of the bytes, so the loop goes on from where it stopped; on an error
// the rest is dropped.
void WriteAll(int fd, const char* s, std::size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

void WriteText(int fd, const char* s) { WriteAll(fd, s, strlen(s)); }

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (invalid memory access)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic fault)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGABRT:
      return "SIGABRT (aborted)";
    default:
      return "another signal";
  }
}

// Fills the buffer from its end, since the digits come out lowest first: 11 puts '1' at indexes 15
// and 14 and writes 2 bytes. A negative value is written as 0.
void WriteNumber(int fd, int v) {
  char buf[16];
  int i = sizeof buf;
  unsigned u = v < 0 ? 0u : static_cast<unsigned>(v);
  do {
    buf[--i] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u > 0 && i > 0);
  WriteAll(fd, buf + i, sizeof buf - static_cast<std::size_t>(i));
}

extern "C" void OnFatalSignal(int sig) {
  // A different fatal signal raised while the report is being written comes back here, skips the
  // report and goes straight to ending the process.
  if (!gInHandler) {
    gInHandler = 1;
    // O_EXCL makes the open fail if the name already exists, so an earlier report is not
    // overwritten; the message on standard error is written either way.
    const int fd = open(gReportPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      WriteText(fd, "Oven Rush stopped unexpectedly.\nsignal: ");
      WriteText(fd, SignalName(sig));
      WriteText(fd, " ");
      WriteNumber(fd, sig);
      WriteText(fd, "\n");
      WriteText(fd, gPreamble);
      WriteText(fd, kRecordingLine);
      if (gRecordingLength > 0) WriteAll(fd, gRecording, static_cast<std::size_t>(gRecordingLength));
      WriteText(fd, "\nbacktrace:\n");
      void* frames[kMaxFrames];
      const int n = backtrace(frames, kMaxFrames);
      backtrace_symbols_fd(frames, n, fd);
      close(fd);
    }
    WriteText(STDERR_FILENO, "ovenrush: stopped unexpectedly; report: ");
    WriteText(STDERR_FILENO, gReportPath);
    WriteText(STDERR_FILENO, "\n");
  }
  // Ends the process as the signal would have (the handler was reset).
  signal(sig, SIG_DFL);
  // The signal is blocked while its own handler runs, so this one stays pending and ends the
  // process when the handler returns.
  raise(sig);
}

std::string ReadRecordingLine(const std::filesystem::path& report) {
  std::ifstream in(report);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(kRecordingLine, 0) == 0) return line.substr(std::strlen(kRecordingLine));
  return {};
}

}  // namespace

void PrepareBacktrace() {
  void* frames[4];
  backtrace(frames, 4);
}

void InstallCrashHandler(const std::filesystem::path& folder) {
  // A UTC stamp of fixed width sorts by name in order of time, which TakeUntoldReports relies on.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  Copy(gReportPath, sizeof gReportPath,
       (folder / (std::string(kNewReportPrefix) + stamp + "-" + std::to_string(getpid()) +
                  std::string(session_files::kReportSuffix)))
           .string());
  Copy(gPreamble, sizeof gPreamble, "version: " + replay::GameVersion() + "\nbuild: " + replay::BuildId() + "\n");
  gRecordingLength = 0;

  PrepareBacktrace();  // now, not in the handler

  static char* altStack = new char[kAltStackBytes];  // a stack overflow still gets its report
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = kAltStackBytes;
  sigaltstack(&ss, nullptr);

  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int sig : kSignals) sigaction(sig, &action, nullptr);
}

void SetRecordingPath(const std::filesystem::path& recording) {
  // The length is zero while the bytes change and is then measured on the copied text, so a path
  // cut by Copy gets its cut length.
  gRecordingLength = 0;
  Copy(gRecording, sizeof gRecording, recording.string());
  gRecordingLength = static_cast<sig_atomic_t>(std::strlen(gRecording));
}

std::vector<UntoldCrash> TakeUntoldReports(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  // Renaming waits until the listing is done, so the folder does not change under the iterator. A
  // folder that can't be opened gives an empty list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    const std::string name = it->path().filename().string();
    if (name.rfind(kNewReportPrefix, 0) == 0 && session_files::IsReportName(it->path()) && !it->is_symlink(e2) &&
        it->is_regular_file(e2))
      found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  std::vector<UntoldCrash> out;
  for (const auto& p : found) {
    UntoldCrash c;
    c.recording = ReadRecordingLine(p);
    const std::string told = std::string(kReportPrefix) + p.filename().string().substr(kNewReportPrefix.size());
    std::error_code e3;
    std::filesystem::rename(p, p.parent_path() / told, e3);
    if (e3) continue;  // a report that can't be marked told is not told again and again
    c.report = p.parent_path() / told;
    out.push_back(std::move(c));
  }
  return out;
}

std::string NoticeText(const UntoldCrash& latest, const std::filesystem::path& replays) {
  // In English: the notice translates it when it shows it.
  if (latest.recording.empty())
    return N_(
        "Oven Rush stopped unexpectedly last time; your progress up to the last save is kept. A report is in "
        "the data folder's crashes/.");
  // Compares the paths as written, without asking the file system, so the same folder spelled
  // another way falls through to the last text.
  if (latest.recording.parent_path() == replays)
    return N_(
        "Oven Rush stopped unexpectedly last time; your progress up to the last save is kept. A report is in "
        "the data folder's crashes/ and a recording of that game in its replays/.");
  return N_(
      "Oven Rush stopped unexpectedly last time; your progress up to the last save is kept. A report is in "
      "the data folder's crashes/; it names the recording of that game.");
}

std::string DetailText(const UntoldCrash& crash) {
  std::string text = "Oven Rush stopped unexpectedly last time. The report is " + crash.report.string();
  if (!crash.recording.empty()) text += "; the recording of that game is " + crash.recording.string();
  return text + ".";
}

}  // namespace ovr::crash
