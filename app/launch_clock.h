#pragma once
// The base of the start-up figures printed with OVENRUSH_BENCH=1.

namespace ovr {

// The variable a measuring script sets to the wall-clock time it launched the
// program at, in seconds (bash's $EPOCHREALTIME).
constexpr const char* kBenchLaunchEnv = "OVENRUSH_BENCH_LAUNCH";

// Milliseconds since launch: since $OVENRUSH_BENCH_LAUNCH when it is set, so
// the figure includes the dynamic linking before main and the SDL module
// loaded after it; else since the executable's static set-up, just before main.
double MsSinceLaunch();

}  // namespace ovr
