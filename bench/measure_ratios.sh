#!/usr/bin/env bash
# The performance aims as ratios against a bare SDL2 window measured in the
# same run, on SDL's software renderer in an Xvfb display (started here unless
# one is running). Timings on a loaded machine are noisy: compare ratios from
# one run, not figures from different runs.
#
#   bench/measure_ratios.sh [BUILD_DIR]      (default: build/release)
#
# Needs the targets ovenrush, window_probe and bare_sdl_window.
# Window figures are taken with a cold and a warm cache of rasterised art:
# every run has a fresh data folder (a new player), whose cache/ subfolder is
# empty (cold) or a copy of what an earlier run there left (warm: a start
# after the first). The user's own cache is never touched.
#   first frame   ms from launch (the script's clock as it starts the program,
#                 so loading libraries counts) to the first presented frame of
#                 the real game (a new player's splash), 1280 x 720, median of
#                 9; the game's cold and warm runs and the bare window's take
#                 turns, spaced alike, so that none of them runs back to back
#   start screen  peak resident memory of the real game over its first 8 s
#                 (splash and terms panel), 1280 x 720 and 1920 x 1080
#   level         level 10 in the window for 8 s, entered by the automation
#                 script bench/scripts/level10_entry.ovs run in-process before
#                 the window opens (bench/window_probe game --script): peak
#                 memory, and processor time per presented frame after the
#                 first 60 (customers walk in, patience bars tick)
#   art cache     the cache folder's size after one session at 1280 x 720 and
#                 one at 1920 x 1080 (start screens, then level 10), one folder
#   headless      level 10 played for 250 s of game time as one process
#                 (bench/scripts/level10.ovs), and the level alone: the same
#                 run less the run that stops as the level starts; median of 5
#   autoplay      --autoplay 1-10 --runs 100 --skill expert: game seconds
#                 played per wall second
# Not measured here: the way into level 10 through the window's own screens
# (the level figures enter it headless, so the earlier screens' art is never
# drawn), and a bare window with sound open.
set -eu
build=${1:-build/release}
here=$(cd "$(dirname "$0")" && pwd)
game=$build/ovenrush probe=$build/bench/window_probe bare=$build/bench/bare_sdl_window
for b in "$game" "$probe" "$bare"; do
  [ -x "$b" ] || { echo "no $b: build the targets ovenrush, window_probe and bare_sdl_window" >&2; exit 1; }
done

. "$here/display.sh"
tmp=$(mktemp -d)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy OVENRUSH_BENCH=1

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
field() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p" | tail -1; }  # the number after a label in [bench] lines
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}'; }
row() { printf '  %-50s %10s %10s %8s×  (aim %s)\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4"; }

# A fresh data folder; with a folder as $1, holding a copy of its art cache.
fresh_dir() {
  local dir
  dir=$(mktemp -d -p "$tmp")
  if [ -n "${1:-}" ]; then cp -r "$1/cache" "$dir/cache"; fi
  echo "$dir"
}

# The real game until its first frame, then stopped (SDL turns SIGTERM into a quit).
game_first_frame() {
  local log=$tmp/ff.log dir=$1
  OVENRUSH_BENCH_LAUNCH=$EPOCHREALTIME "$game" --data-dir "$dir" --windowed 1280x720 2>"$log" &
  local pid=$!
  for _ in $(seq 500); do grep -q 'first frame presented' "$log" && break; sleep 0.02; done
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  field 'first frame presented at' <"$log"
}
bare_first_frame() { OVENRUSH_BENCH_LAUNCH=$EPOCHREALTIME "$bare" 2>&1 | field 'first frame presented at'; }
warm_ff=$tmp/warm_ff
mkdir "$warm_ff"
game_first_frame "$warm_ff" >/dev/null
: >"$tmp/ff.cold"
: >"$tmp/ff.warm"
: >"$tmp/ff.bare"
for _ in $(seq 9); do
  game_first_frame "$(fresh_dir)" >>"$tmp/ff.cold"
  sleep 0.3
  game_first_frame "$(fresh_dir "$warm_ff")" >>"$tmp/ff.warm"
  sleep 0.3
  bare_first_frame >>"$tmp/ff.bare"
  sleep 0.3
done
game_ff=$(median <"$tmp/ff.cold") game_ff_warm=$(median <"$tmp/ff.warm") bare_ff=$(median <"$tmp/ff.bare")

# Peak memory of the real game's first 8 s at a window size ($1), data folder $2.
game_rss() { timeout -s TERM 8 "$game" --data-dir "$2" --windowed "$1" 2>&1 | field 'peak rss' || true; }
bare_line() { "$bare" --size "$1" --frames 600 2>&1 | grep 'cpu per frame'; }
probe_line() {
  timeout 40 "$probe" game --script "$here/scripts/level10_entry.ovs" --windowed "$1" --seconds 8 --data-dir "$2" \
    2>&1 | grep 'cpu per frame'
}

echo "== window (software renderer, Xvfb)                    ovenrush  bare SDL2    ratio"
row "first frame, ms (1280x720), new player" "$game_ff" "$bare_ff" "≤ 2×"
row "first frame, ms (1280x720), returning player" "$game_ff_warm" "$bare_ff" "≤ 1.3×"
for size in 1280x720 1920x1080; do
  b=$(bare_line "$size")
  aim() { [ "$size" = 1920x1080 ] && echo "$1" || echo '-'; }
  start=$(fresh_dir) level=$(fresh_dir)
  cold_rss=$(game_rss "$size" "$start") cold_probe=$(probe_line "$size" "$level")
  warm_rss=$(game_rss "$size" "$(fresh_dir "$start")") warm_probe=$(probe_line "$size" "$(fresh_dir "$level")")
  for cache in cold warm; do
    [ $cache = cold ] && rss=$cold_rss p=$cold_probe || rss=$warm_rss p=$warm_probe
    row "peak RSS start screens, MiB ($size, $cache)" "$rss" "$(field 'peak rss' <<<"$b")" "$(aim '≤ 30 MiB')"
    row "peak RSS level 10, MiB ($size, $cache)" "$(field 'peak rss' <<<"$p")" "$(field 'peak rss' <<<"$b")" \
      "$(aim '≤ 40 MiB')"
  done
  row "cpu per presented frame, level 10, ms ($size)" "$(field 'cpu per frame' <<<"$warm_probe")" \
    "$(field 'cpu per frame' <<<"$b")" "$(aim '≤ 0.4 ms')"
done

# One session at each window size into one data folder, then the cache's size.
session=$(fresh_dir)
for size in 1280x720 1920x1080; do
  game_rss "$size" "$session" >/dev/null
  probe_line "$size" "$session" >/dev/null
done
printf '  %-50s %10s  (aim ≤ 12 MiB)\n' "art cache on disk, MiB, after 720p and 1080p" \
  "$(du -sk "$session/cache" | awk '{printf "%.1f", $1 / 1024}')"

# Wall seconds of a headless script run, and the game seconds it covered.
run_script() {
  local dir t0 t1 out
  dir=$(mktemp -d -p "$tmp")
  t0=$(date +%s.%N)
  out=$(env -u DISPLAY "$game" --headless --data-dir "$dir" --script "$here/scripts/$1" 2>/dev/null | tail -1)
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.4f\n", b - a}'
  echo "$out" | sed -n 's/.*"real": *\([0-9.]*\).*/\1/p' >"$tmp/$1.game"
}
full=$(for _ in $(seq 5); do run_script level10.ovs; done | median)
entry=$(for _ in $(seq 5); do run_script level10_entry.ovs; done | median)
game_s=$(cat "$tmp/level10.ovs.game")
echo "== headless level 10 (250 s of play)"
awk -v f="$full" -v e="$entry" -v g="$game_s" 'BEGIN {
  printf "  whole process: %.1f ms for %.0f s of game time: %.0f× real time (aim ≥ 50000×)\n", f * 1e3, g, g / f
  l = f - e
  if (l > 0) printf "  the level alone: %.1f ms for 250 s: %.0f× real time (aim ≥ 100000×)\n", l * 1e3, 250 / l
  else print "  the level alone: below the timer noise"
}'
t0=$(date +%s.%N)
env -u DISPLAY "$game" --headless --autoplay 1-10 --runs 100 --skill expert 2>/dev/null >"$tmp/autoplay.json"
t1=$(date +%s.%N)
echo "== autoplay 1-10, 100 runs, expert"
awk -v a="$t0" -v b="$t1" -F'"seconds":' '/"level"/ {split($2, v, /[,}]/); g += v[1]}
  END {printf "  %.0f s of game time in %.1f s: %.0f× real time (aim ≥ 20000×)\n", g, b - a, g / (b - a)}' "$tmp/autoplay.json"
