#!/usr/bin/env bash
# Recordings through the program: a driver script and an autoplay level
# recorded with --record and played back with --replay --headless give the
# same final digest; bad files and flags get a message and exit 2; a crash
# on purpose leaves a report and a recording that plays to the crash, and the
# next start tells the player once.
# Usage: replay_record.sh path/to/ovenrush path/to/tests/e2e
set -u
bin=$1; e2e=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# json_field LINE KEY: the value of a top-level key of a one-line JSON object.
json_field() { python3 -c 'import json,sys; print(json.dumps(json.loads(sys.argv[1]).get(sys.argv[2])))' "$1" "$2"; }

# replay_matches NAME RECORDING STDERR: the playback ends complete with the
# digest the recording run logged when it closed.
replay_matches() {
  local name=$1 rec=$2 err=$3
  local line status logged
  line=$("$bin" --headless --replay "$rec" 2>"$tmp/replay.err"); status=$?
  [ "$status" -eq 0 ] || fail "$name: replay exit $status: $line $(head -c 300 "$tmp/replay.err")"
  [ "$(json_field "$line" complete)" = true ] || fail "$name: replay not complete: $line"
  if [ -n "$err" ]; then
    logged=$(sed -n 's/.*closed after [0-9]* frames, digest \([0-9a-f]*\).*/\1/p' "$err" | tail -1)
    [ -n "$logged" ] || fail "$name: the recording run logged no final digest"
    [ "$(json_field "$line" digest)" = "\"$logged\"" ] || fail "$name: digest $(json_field "$line" digest), recorded $logged"
  fi
}

# 1. The tutorial script.
cd "$e2e"
"$bin" --headless --data-dir "$tmp/d1" --seed 1 --record "$tmp/tutorial.ovrrec" --script tutorial_level.ovs \
  >"$tmp/out" 2>"$tmp/err" || fail "tutorial: the recorded script failed: $(tail -c 300 "$tmp/out")"
replay_matches tutorial "$tmp/tutorial.ovrrec" "$tmp/err"
cd "$tmp"

# 2. An autoplay level with the drink machine, the grill, the trays and the salad board.
"$bin" --headless --autoplay 10 --skill expert --record "$tmp/level10.ovrrec" >"$tmp/out" 2>&1 ||
  fail "autoplay: $(tail -c 300 "$tmp/out")"
replay_matches autoplay "$tmp/level10.ovrrec" ""

# 3. Bad files and flags: a message and exit 2, never a crash.
: >"$tmp/empty.ovrrec"
printf 'tap Root/MainMenu/Play\n' >"$tmp/script.ovrrec"
for f in "$tmp/empty.ovrrec" "$tmp/script.ovrrec" "$tmp/missing.ovrrec" "$tmp"; do
  line=$("$bin" --headless --replay "$f" 2>"$tmp/err"); status=$?
  [ "$status" -eq 2 ] || fail "replay of $f: exit $status, expected 2"
  grep -q "cannot" "$tmp/err" || fail "replay of $f: no message on stderr"
  [ "$(json_field "$line" ok)" = false ] || fail "replay of $f: answer $line"
done
"$bin" --headless --autoplay 1 --record "$tmp/level10.ovrrec" >"$tmp/out" 2>&1
[ $? -eq 1 ] && grep -q "cannot record" "$tmp/out" || fail "autoplay --record onto an existing file: not refused"
"$bin" --headless --record "$tmp/tutorial.ovrrec" --script - </dev/null >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || fail "--record onto an existing file: not refused"
"$bin" --headless --autoplay 1-2 --record "$tmp/x.ovrrec" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || fail "--record with two autoplay levels: not refused"
"$bin" --headless --replay "$tmp/tutorial.ovrrec" --script x >/dev/null 2>&1
[ $? -eq 2 ] || fail "--replay with --script: not refused"

# 4. A crash on purpose at frame 150 of a recorded driver run.
if [ -z "${OVR_NO_TEST_HOOKS:-}" ]; then
  cd "$e2e"
  # Under AddressSanitizer its own SEGV handler would end the run first: leave the signal to the game's.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:handle_segv=0" OVENRUSH_TEST_CRASH_FRAME=150 "$bin" --headless --data-dir "$tmp/d2" --record "$tmp/crash.ovrrec" \
    --script tutorial_level.ovs >/dev/null 2>"$tmp/crash.err"
  status=$?
  cd "$tmp"
  [ "$status" -eq $((128 + 11)) ] || fail "crash: exit $status, expected 139 (SIGSEGV)"
  report=$(ls "$tmp/d2/crashes"/new-crash-*.txt 2>/dev/null | head -1)
  if [ -z "$report" ]; then
    fail "crash: no report in $tmp/d2/crashes ($(tail -c 300 "$tmp/crash.err"))"
  else
    for want in "signal: SIGSEGV" "build: " "recording: $tmp/crash.ovrrec" "backtrace:"; do
      grep -qF "$want" "$report" || fail "crash report: no '$want'"
    done
    [ "$(stat -c %a "$report")" = 600 ] || fail "crash report: mode $(stat -c %a "$report")"
  fi
  line=$("$bin" --headless --replay "$tmp/crash.ovrrec" 2>/dev/null); status=$?
  [ "$status" -eq 0 ] && [ "$(json_field "$line" frames)" = 150 ] && [ "$(json_field "$line" complete)" = false ] ||
    fail "crash: the recording does not play to the crash: exit $status, $line"
  # The next start says it once: on standard error and on screen; the one after does not.
  # (The crash came before the first flush: the new player answers the terms panel again.)
  cat >"$tmp/notice.ovs" <<OVS
include $e2e/include/first_launch.ovs
until SaveNotice/Panel active true 1
expect SaveNotice/Panel/Message text "Oven Rush stopped unexpectedly last time; your progress up to the last save is kept. A report is in the data folder's crashes/; it names the recording of that game."
OVS
  "$bin" --headless --data-dir "$tmp/d2" --script "$tmp/notice.ovs" >"$tmp/out" 2>"$tmp/err" ||
    fail "crash notice: not shown: $(tail -c 400 "$tmp/out")"
  grep -q "stopped unexpectedly last time. The report is $tmp/d2/crashes/crash-" "$tmp/err" ||
    fail "crash notice: not on standard error"
  "$bin" --headless --data-dir "$tmp/d2" --script - </dev/null >/dev/null 2>"$tmp/err"
  ! grep -q "stopped unexpectedly" "$tmp/err" || fail "crash notice: told twice"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "replays and crash reports: all checks passed"
