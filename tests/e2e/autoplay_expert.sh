#!/usr/bin/env bash
# The game can be won: the expert autoplay player, seeing only the screen and
# tapping as a person does, passes each of a few levels with a couple of seeds.
# It checks that the levels are winnable, not a balance figure. PART picks
# one half, so that CTest runs the two side by side: "levels" (the levels one
# by one, and the flags' errors) or "whole" (whole runs); both by default.
# Usage: autoplay_expert.sh path/to/ovenrush [levels|whole]
set -u
bin=$1
part=${2:-all}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The levels one by one, each from a save that opened it.
one_by_one() {
  levels="1-5"
  count=5
  runs=2
  "$bin" --headless --autoplay "$levels" --skill expert --runs "$runs" --seed 7 >"$tmp/out" 2>"$tmp/err"
  status=$?
  cat "$tmp/out"
  [ "$status" -eq 0 ] || fail "exit $status ($(tail -c 300 "$tmp/err"))"
  lines=$(grep -c '"level":' "$tmp/out")
  [ "$lines" -eq $((count * runs)) ] || fail "$lines level lines, expected $((count * runs))"
  failed=$(grep '"level":' "$tmp/out" | grep -v '"passed":true')
  [ -z "$failed" ] || fail "levels not passed: $failed"
  grep -q '"summary":true.*"passed":'$((count * runs)) "$tmp/out" || fail "the summary does not count every level passed"
}

whole_runs() {
  # A short whole run from a fresh install: the terms panel, the start screen,
  # Next after each pass, the saved coins and a purchase in the market; then a
  # second run in the same world replays the levels on the grown save.
  "$bin" --headless --autoplay 1-3 --whole-run --one-world --runs 2 --skill expert --seed 7 >"$tmp/whole" 2>"$tmp/err"
  status=$?
  cat "$tmp/whole"
  [ "$status" -eq 0 ] || fail "whole run: exit $status ($(tail -c 300 "$tmp/err"))"
  levels=$(grep -o '"level":[0-9]*' "$tmp/whole" | cut -d: -f2 | tr '\n' ' ')
  [ "$levels" = "1 2 3 1 2 3 " ] || fail "whole run: levels played '$levels', expected each of 1-3 twice"
  grep -q '"summary":true,"wholeRun":true.*"completedRuns":2' "$tmp/whole" || fail "whole run: both runs should pass level 3"
  first=$(head -n 1 "$tmp/whole")
  case "$first" in *'"passed":true'*'"coinsSaved":0,'*) fail "whole run: no coins saved after a pass: $first" ;; esac
  grep -q '"bought":\["' "$tmp/whole" || fail "whole run: nothing was bought in the market"
  # Coins only grow with passes and fall by what the market takes; a replay
  # starts from the coins the first run left.
  last_run1=$(grep '"run":1' "$tmp/whole" | tail -n 1 | grep -o '"coinsSaved":[0-9]*' | cut -d: -f2)
  first_run2=$(grep '"run":2' "$tmp/whole" | head -n 1 | grep -o '"coinsSaved":[0-9]*' | cut -d: -f2)
  [ "${first_run2:-0}" -gt "${last_run1:-0}" ] || fail "whole run: the second run's coins ($first_run2) do not build on the first's ($last_run1)"
}

# The flags' own errors: a usage message and status 2.
flag_errors() {
  for args in "--autoplay 0" "--autoplay 3-2" "--autoplay 1-11" "--autoplay 1, --skill expert" \
              "--autoplay 1 --skill godlike" "--autoplay 1 --runs 0" "--autoplay 1" "--skill slow --headless" \
              "--whole-run" "--autoplay 2-4 --whole-run" "--autoplay 1,3 --whole-run" "--autoplay 1-3 --one-world"; do
    # shellcheck disable=SC2086
    if [ "$args" = "--autoplay 1" ]; then set -- $args; else set -- --headless $args; fi
    "$bin" "$@" >/dev/null 2>"$tmp/err" </dev/null
    got=$?
    [ "$got" -eq 2 ] && grep -q "Usage:" "$tmp/err" || fail "'$*': exit $got, expected 2 with the usage"
  done
}

# SIGTERM (or Ctrl-C) stops a long run before its next level: the summary
# says so and the exit status is 128 + the signal.
stop_signal() {
  "$bin" --headless --autoplay 1-10 --runs 1000 --skill expert >"$tmp/stop" 2>&1 &
  pid=$!
  for _ in $(seq 300); do grep -q '"level"' "$tmp/stop" && break; sleep 0.1; done
  kill -TERM "$pid"
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "SIGTERM: the run went on for 30 s"
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq 143 ] || fail "SIGTERM: exit $status, expected 143"
  grep -q '"summary":true.*"interrupted":true' "$tmp/stop" || fail "SIGTERM: no interrupted summary: $(tail -n 2 "$tmp/stop")"
}

case "$part" in
  levels) one_by_one; flag_errors; stop_signal ;;
  whole) whole_runs ;;
  *) one_by_one; whole_runs; flag_errors; stop_signal ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "autoplay ($part): every level passed"
