#pragma once
// Crash reports. InstallCrashHandler, called once at start, prepares
// everything a report needs (its file name, the game's version and build id,
// the recording's path, an alternate signal stack, and one call of
// backtrace(), whose first call loads a library and so is not safe inside a
// handler). On SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT the handler then
// writes, with async-signal-safe calls only (open, write, backtrace,
// backtrace_symbols_fd, close), the report "new-crash-<time>-<pid>.txt" in
// the data folder's crashes/ (platform/session_files.h): the signal, the version and build id, the session's
// recording (which ends at its last whole record) and the backtrace. It then
// lets the signal end the process as it would have.
//
// The next launch tells the player once (TakeUntoldReports renames each new
// report to "crash-<time>-<pid>.txt" as it is told).
#include <filesystem>
#include <string>
#include <vector>

namespace ovr::crash {

// Loads what backtrace() needs (its first call loads a library). Called by
// InstallCrashHandler; main calls it before the SDL module starts loading on
// another thread, which holds the dynamic loader until it is done.
void PrepareBacktrace();
// `folder` must exist. The report names the recording given later (none yet).
void InstallCrashHandler(const std::filesystem::path& folder);
// The session's recording, named in a report (empty: none).
void SetRecordingPath(const std::filesystem::path& recording);

struct UntoldCrash {
  std::filesystem::path report;     // where the report is now
  std::filesystem::path recording;  // the recording it names (empty: none)
};

// The reports no launch has told yet, oldest first, each renamed as told.
std::vector<UntoldCrash> TakeUntoldReports(const std::filesystem::path& folder);

// What the player reads on screen about them (short: the folders), and the
// line for the terminal and the log (the files).
// `replays` is the data folder's recordings folder.
std::string NoticeText(const UntoldCrash& latest, const std::filesystem::path& replays);
std::string DetailText(const UntoldCrash& crash);

}  // namespace ovr::crash
