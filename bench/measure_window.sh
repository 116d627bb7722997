#!/usr/bin/env bash
# Start-up, memory and processor cost of the game window, drawn by SDL's
# software renderer in an Xvfb display (started here unless one is running).
#
#   bench/measure_window.sh [BUILD_DIR]      (default: build)
#
# Figures, each from bench/window_probe (the game window on the demo screen,
# or on the busy benchmark screen that animates every frame):
#   first frame  ms from process start to the first presented frame, as the
#                window reports it with OVENRUSH_BENCH=1 (median of 15 runs),
#                and hyperfine's wall time for start, first frame and exit
#   idle         peak and current resident memory (/proc/PID/status VmHWM,
#                VmRSS) and the share of one core used (/proc/PID/stat
#                utime+stime) over 5 s on the demo screen once it stands still
#   busy         the same while the busy screen animates
#   busy draw    bench_render: one frame of the busy screen, software renderer, 1920 x 1080
set -eu
build=${1:-build}
probe=$build/bench/window_probe
[ -x "$probe" ] || { echo "no $probe: build the target window_probe first" >&2; exit 1; }

. "$(dirname "$0")/display.sh"
probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
  [ -n "$display_client_pid" ] && kill "$display_client_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

export DISPLAY=$display SDL_RENDER_DRIVER=software OVENRUSH_BENCH=1
tick=$(getconf CLK_TCK)

first_frames() {  # label, command...
  local label=$1 times=()
  shift
  for _ in $(seq 15); do
    times+=("$("$@" 2>&1 | sed -n 's/.*first frame presented at \([0-9.]*\) ms.*/\1/p')")
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v l="$label" '{a[NR]=$1} END {printf "  %s: median %.1f ms, min %.1f, max %.1f (%d runs)\n", l, a[int((NR+1)/2)], a[1], a[NR], NR}'
  if command -v hyperfine >/dev/null; then
    hyperfine -N -w 3 -r 20 --style basic "$*" 2>/dev/null | sed -n "s/^ *Time (mean ± σ): */  $label, start to exit (hyperfine): /p"
  fi
}
echo "== first frame (window 1280 x 720)"
first_frames "demo screen" "$probe" demo --frames 1
[ -x "$build/bench/bare_sdl_window" ] && first_frames "bare SDL2 window, for comparison" "$build/bench/bare_sdl_window"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() {  # scene, settle seconds
  "$probe" "$1" >/dev/null 2>&1 &
  probe_pid=$!
  sleep "$2"
  local t0 c0 t1 c1
  t0=$(date +%s.%N); c0=$(cpu_ticks "$probe_pid")
  sleep 5
  t1=$(date +%s.%N); c1=$(cpu_ticks "$probe_pid")
  awk -v c="$((c1 - c0))" -v hz="$tick" -v t0="$t0" -v t1="$t1" \
    'BEGIN {printf "  cpu: %.1f %% of one core\n", 100 * c / hz / (t1 - t0)}'
  awk '/VmHWM|VmRSS/ {printf "  %s %.1f MiB\n", $1, $2 / 1024}' "/proc/$probe_pid/status"
  kill "$probe_pid"; wait "$probe_pid" 2>/dev/null || true
  probe_pid=
}
echo "== idle on the demo screen (measured from 5 s, after its bar has filled)"
measure demo 5
echo "== busy screen animating (200 sprites, 50 labels, 20 fills moving every frame)"
measure busy 2

echo "== busy draw (software renderer, 1920 x 1080)"
"$build/bench/bench_render" --benchmark_filter='BM_BusyScreen(Static|Moving|NewLabels)' 2>/dev/null | grep BM_ | sed 's/^/  /'
