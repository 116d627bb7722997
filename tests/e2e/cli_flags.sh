#!/usr/bin/env bash
# Command-line checks of the game binary: flags, exit statuses, and that the
# saved store survives a run, including one stopped by a signal.
# Usage: cli_flags.sh path/to/ovenrush
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# stop_and_wait PID SIGNAL: sends the signal and sets $status to the exit
# status; a process still running after five seconds is killed and gives 255.
stop_and_wait() {
  local pid=$1 sig=$2
  kill "-$sig" "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    status=255
    return
  fi
  wait "$pid"
  status=$?
}

# expect_status STATUS DESCRIPTION -- ARGS...: runs the game with ARGS (stdin from /dev/null).
expect_status() {
  local want=$1 what=$2; shift 3
  "$bin" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
  local got=$?
  [ "$got" -eq "$want" ] || fail "$what: exit $got, expected $want ($(head -c 300 "$tmp/err"))"
}

expect_status 2 "unknown flag" -- --bogus
grep -q "unknown option" "$tmp/err" && grep -q "Usage:" "$tmp/err" || fail "unknown flag: no message and usage on stderr"
expect_status 2 "bad seed" -- --seed abc
grep -q "Usage:" "$tmp/err" || fail "bad seed: no usage on stderr"
expect_status 2 "missing value" -- --headless --script
expect_status 2 "script without --headless" -- --script "$tmp/none.ovs"
expect_status 2 "missing script file" -- --headless --data-dir "$tmp/d0" --script "$tmp/none.ovs"
expect_status 2 "window flag with --headless" -- --headless --fullscreen

# Without a display the window start exits 1 and says why, before it makes
# the data folder, the log or the store.
HOME="$tmp/home" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
  "$bin" --data-dir "$tmp/nodisplay" >"$tmp/out" 2>"$tmp/err" </dev/null
got=$?
[ "$got" -eq 1 ] || fail "no display: exit $got, expected 1 ($(head -c 300 "$tmp/err"))"
grep -q -- "--headless" "$tmp/err" || fail "no display: no message ($(head -c 300 "$tmp/err"))"
[ -e "$tmp/nodisplay" ] && fail "no display: the data folder was made ($(ls "$tmp/nodisplay"))"
HOME="$tmp/home" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
  "$bin" >/dev/null 2>&1 </dev/null
[ -e "$tmp/home" ] && fail "no display: folders were made under the home folder ($(find "$tmp/home" | head -5))"

# A display named but not there (a closed X server, a Wayland name with no
# socket) is the same start without a display: exit 1 and nothing made.
for named in "DISPLAY=:987" "WAYLAND_DISPLAY=wayland-987"; do
  HOME="$tmp/home" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
    XDG_RUNTIME_DIR="$tmp" "$named" "$bin" --data-dir "$tmp/deaddisplay" >"$tmp/out" 2>"$tmp/err" </dev/null
  got=$?
  [ "$got" -eq 1 ] || fail "$named: exit $got, expected 1 ($(head -c 300 "$tmp/err"))"
  grep -q -- "--headless" "$tmp/err" || fail "$named: no message ($(head -c 300 "$tmp/err"))"
  [ -e "$tmp/deaddisplay" ] && fail "$named: the data folder was made ($(ls "$tmp/deaddisplay"))"
done

# --script on a fifo is read once a program opens it for writing.
mkfifo "$tmp/script.fifo"
(sleep 0.3; printf 'store set Fifo 1\nexpect store Fifo 1\n' >"$tmp/script.fifo") &
"$bin" --headless --data-dir "$tmp/dfifo" --script "$tmp/script.fifo" >"$tmp/out" 2>"$tmp/err"
got=$?
[ "$got" -eq 0 ] && [ "$(grep -c '"ok":true' "$tmp/out")" -eq 2 ] \
  || fail "script on a fifo: exit $got ($(head -c 300 "$tmp/out") $(head -c 300 "$tmp/err"))"
wait

expect_status 0 "--version" -- --version
grep -Eq '^ovenrush [0-9]+\.[0-9]+\.[0-9]+$' "$tmp/out" || fail "--version printed '$(cat "$tmp/out")'"
expect_status 0 "--help" -- --help
grep -q "Usage:" "$tmp/out" || fail "--help: no usage on stdout"

# A value written without a flush is committed at the end of the run.
data="$tmp/data"
printf 'store set Coins 12\n' | "$bin" --headless --data-dir "$data" --script - >"$tmp/out" 2>"$tmp/err" \
  || fail "store set run failed ($(cat "$tmp/err"))"
printf 'expect store Coins 12\n' | "$bin" --headless --data-dir "$data" --script - >"$tmp/out" 2>"$tmp/err" \
  || fail "store value lost between runs: $(cat "$tmp/out")"
[ -f "$data/ovenrush.log" ] || fail "no log file in the data folder"

# SIGTERM while the driver waits for input: a clean stop that keeps the write.
fifo="$tmp/fifo"
mkfifo "$fifo"
"$bin" --headless --data-dir "$data" --script - <"$fifo" >"$tmp/out" 2>"$tmp/err" &
pid=$!
exec 3>"$fifo"
printf 'store set Coins 34\n' >&3
for _ in $(seq 50); do grep -q '"ok":true' "$tmp/out" && break; sleep 0.1; done
stop_and_wait "$pid" TERM
exec 3>&-
[ "$status" -eq 143 ] || fail "SIGTERM during a script: exit $status, expected 143"
printf 'expect store Coins 34\n' | "$bin" --headless --data-dir "$data" --script - >"$tmp/out" 2>"$tmp/err" \
  || fail "write lost after SIGTERM: $(cat "$tmp/out")"

# The headless loop stops normally on SIGINT.
"$bin" --headless --data-dir "$data" >/dev/null 2>"$tmp/err" </dev/null &
pid=$!
sleep 0.5
stop_and_wait "$pid" INT
[ "$status" -eq 0 ] || fail "SIGINT in the headless loop: exit $status, expected 0"

[ "$failures" -eq 0 ] && echo "cli_flags: all checks passed" >&2
exit $((failures > 0))
