#!/usr/bin/env bash
# The performance aims as ratios against a bare SDL2 window measured in the
# same run, on SDL's software renderer in an Xvfb display (started here unless
# one is running). Timings on a loaded machine are noisy: compare ratios from
# one run, not figures from different runs.
#
#   bench/measure_ratios.sh [BUILD_DIR]      (default: build/release)
#   RUNS=N        interleaved runs behind each median (default 10)
#   PATH_RUNS=N   the same for the runs along the player's path, about 30 s
#                 each (default: RUNS)
#
# Needs the targets ovenrush, window_probe and bare_sdl_window; nothing else
# than Xvfb and the usual shell tools. Every run has a data folder of its own,
# so the user's own saves and art cache are never touched.
#
#   first frame   ms from launch (the script's clock as it starts the program,
#                 so loading libraries counts) to the first frame presented by
#                 the real game, 1280 x 720: a new player (an empty data
#                 folder) and a returning player (a copy of a folder after a
#                 session: the terms answered, the art cache warm); and to the
#                 first frame that shows the whole splash. The bare window and
#                 the game's two starts take turns, each after the same pause.
#   player's path bench/window_probe --drive bench/scripts/level10_way.ovs:
#                 the window from launch through the splash and its terms
#                 panel, the start screen, the level list and the ad cards
#                 into level 10, each tap made through the driver as a player
#                 makes it, then 8 s of the level. With a cold art cache (an
#                 empty folder) and a warm one (a copy of the folder a cold run
#                 left). Peak resident memory as the start screen shows and at
#                 the end; processor time per presented frame in the level.
#                 The bare window runs 600 frames at the same size with sound
#                 open, between the game's runs.
#   art cache     the cache folder's size after the path at 1280 x 720 and
#                 then at 1920 x 1080, in one folder
#   headless      level 10 played for 250 s of game time as one process
#                 (bench/scripts/level10.ovs), and the level alone: the same
#                 run less the run that stops as the level starts; median of 5
#   autoplay      --autoplay 1-10 --runs 100 --skill expert: game seconds
#                 played per wall second
set -eu
build=${1:-build/release}
runs=${RUNS:-10}
path_runs=${PATH_RUNS:-$runs}
here=$(cd "$(dirname "$0")" && pwd)
game=$build/ovenrush probe=$build/bench/window_probe bare=$build/bench/bare_sdl_window
for b in "$game" "$probe" "$bare"; do
  [ -x "$b" ] || { echo "no $b: build the targets ovenrush, window_probe and bare_sdl_window" >&2; exit 1; }
done

. "$here/display.sh"
tmp=$(mktemp -d)
cleanup() {
  [ -n "$display_client_pid" ] && kill "$display_client_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
export DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy OVENRUSH_BENCH=1
pause=0.5  # between two runs, whichever they are

median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "n/a"}'; }
field() { sed -n "s/.*$1 \([0-9.]*\).*/\1/p" | tail -1; }  # the number after a label in [bench] lines
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else print "n/a"}'; }
row() { printf '  %-52s %10s %10s %8s×  (aim %s)\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4"; }
# A new folder under $tmp; with a folder as $1, holding a copy of what it holds.
fresh_dir() {
  local dir
  dir=$(mktemp -d -p "$tmp")
  if [ -n "${1:-}" ]; then cp -r "$1/." "$dir/"; fi
  echo "$dir"
}

# --- first frame
# The real game until its first whole frame, then stopped (SDL turns SIGTERM
# into a quit); prints the first frame's time and the whole frame's.
game_first_frame() {
  local log=$tmp/ff.log dir=$1
  OVENRUSH_BENCH_LAUNCH=$EPOCHREALTIME "$game" --data-dir "$dir" --windowed 1280x720 2>"$log" &
  local pid=$!
  for _ in $(seq 500); do grep -q 'whole frame presented' "$log" && break; sleep 0.02; done
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "$(field 'first frame presented at' <"$log") $(field 'whole frame presented at' <"$log")"
  rm -rf "$dir"
}
bare_first_frame() { OVENRUSH_BENCH_LAUNCH=$EPOCHREALTIME "$bare" 2>&1 | field 'first frame presented at'; }
# A returning player's folder: the terms answered (headless), then a session
# in the window that leaves the splash's art in the cache.
returning=$tmp/returning
mkdir "$returning"
env -u DISPLAY "$game" --headless --data-dir "$returning" --script - >/dev/null 2>&1 <<'EOF'
tap Splash/TermsPanel/Dialog/Yes
store flush
EOF
timeout -s TERM 6 "$game" --data-dir "$returning" --windowed 1280x720 >/dev/null 2>&1 || true
: >"$tmp/ff.new"
: >"$tmp/ff.back"
: >"$tmp/ff.bare"
for _ in $(seq "$runs"); do
  game_first_frame "$(fresh_dir)" >>"$tmp/ff.new"
  sleep $pause
  game_first_frame "$(fresh_dir "$returning")" >>"$tmp/ff.back"
  sleep $pause
  bare_first_frame >>"$tmp/ff.bare"
  sleep $pause
done
bare_ff=$(median <"$tmp/ff.bare")
echo "== first frame, 1280 x 720, median of $runs   ovenrush  bare SDL2    ratio"
row "first frame, ms, returning player (warm art cache)" "$(cut -d' ' -f1 "$tmp/ff.back" | median)" "$bare_ff" "≤ 1.3×"
row "first frame, ms, new player (empty data folder)" "$(cut -d' ' -f1 "$tmp/ff.new" | median)" "$bare_ff" "≤ 2×"
row "whole splash, ms, returning player" "$(cut -d' ' -f2 "$tmp/ff.back" | median)" "$bare_ff" "-"
row "whole splash, ms, new player" "$(cut -d' ' -f2 "$tmp/ff.new" | median)" "$bare_ff" "-"

# --- the player's path into level 10
# One drive at a window size ($1) in a data folder ($2); its [bench] lines.
drive() {
  local out
  out=$(timeout 120 "$probe" game --drive "$here/scripts/level10_way.ovs" --windowed "$1" --seconds 8 --data-dir "$2" 2>&1) ||
    { echo "window_probe --drive failed at $1:" >&2; grep -v '^\[info\]' <<<"$out" | tail -5 >&2; }
  grep '^\[bench\]' <<<"$out" || true
}
bare_line() { "$bare" --size "$1" --frames 600 --sound 2>&1 | grep 'cpu per frame' || true; }
echo "== the player's path, median of $path_runs   ovenrush  bare SDL2    ratio"
for size in 1280x720 1920x1080; do
  aim() { [ "$size" = 1920x1080 ] && echo "$1" || echo '-'; }
  : >"$tmp/start.cold"; : >"$tmp/start.warm"; : >"$tmp/level.cold"; : >"$tmp/level.warm"
  : >"$tmp/cpu.warm"; : >"$tmp/bare.rss"; : >"$tmp/bare.cpu"
  for _ in $(seq "$path_runs"); do
    cold=$(fresh_dir)
    lines=$(drive "$size" "$cold")
    field 'mark start screen: peak rss' <<<"$lines" >>"$tmp/start.cold"
    field 'after the script: .* peak rss' <<<"$lines" >>"$tmp/level.cold"
    sleep $pause
    warm=$(fresh_dir "$cold")
    lines=$(drive "$size" "$warm")
    field 'mark start screen: peak rss' <<<"$lines" >>"$tmp/start.warm"
    field 'after the script: .* peak rss' <<<"$lines" >>"$tmp/level.warm"
    field 'after the script: frames [0-9]*, cpu per frame' <<<"$lines" >>"$tmp/cpu.warm"
    rm -rf "$cold" "$warm"
    sleep $pause
    b=$(bare_line "$size")
    field 'peak rss' <<<"$b" >>"$tmp/bare.rss"
    field 'cpu per frame' <<<"$b" >>"$tmp/bare.cpu"
    sleep $pause
  done
  bare_rss=$(median <"$tmp/bare.rss")
  for cache in cold warm; do
    row "peak RSS start screen, MiB ($size, $cache)" "$(median <"$tmp/start.$cache")" "$bare_rss" \
      "$(aim '≤ 30 MiB or ≤ 1.5×')"
    row "peak RSS level 10, MiB ($size, $cache)" "$(median <"$tmp/level.$cache")" "$bare_rss" "$(aim '≤ 40 MiB')"
  done
  row "cpu per presented frame, level 10, ms ($size)" "$(median <"$tmp/cpu.warm")" "$(median <"$tmp/bare.cpu")" \
    "$(aim '≤ 0.4 ms')"
done

# One session at each window size into one data folder, then the cache's size.
session=$(fresh_dir)
for size in 1280x720 1920x1080; do drive "$size" "$session" >/dev/null; done
printf '  %-52s %10s  (aim ≤ 12 MiB)\n' "art cache on disk, MiB, after 720p and 1080p" \
  "$(du -sk "$session/cache" | awk '{printf "%.1f", $1 / 1024}')"

# --- headless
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
