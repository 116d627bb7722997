#!/usr/bin/env bash
# The saved store under hostile conditions, through the game binary:
# --data-dir that cannot be used, a read-only store, a disk that fills up
# mid-run, kill -9 right after a flush answered ok, a data folder reached
# through a link and two games on one data folder.
# Usage: store_faults.sh path/to/ovenrush
set -u
bin=$(readlink -f "$1")
inc=$(cd "$(dirname "$0")" && pwd)/include
tmp=$(mktemp -d)
chmod 755 "$tmp"
trap 'rm -rf "$tmp"' EXIT
# The shared script openings are read by the game as an ordinary user, who may not reach the source
# tree (a clone in root's home): they are read from a copy.
cp -r "$inc" "$tmp/include"
inc=$tmp/include
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# As an ordinary user: file modes bind root only on paper.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}
give_to_user() { if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$@"; fi; }

# --- --data-dir that cannot be used: exit 2 with a message, before anything runs.
printf 'x' >"$tmp/a-file"
long="$tmp"
for _ in $(seq 6); do long="$long/$(printf 'd%.0s' $(seq 100))"; done
mkdir -p "$tmp/locked"
give_to_user "$tmp"
chmod 500 "$tmp/locked"
check_refused() {
  local what=$1 dir=$2
  as_user "$bin" --headless --data-dir "$dir" --script - </dev/null >"$tmp/out" 2>"$tmp/err"
  local got=$?
  [ "$got" -eq 2 ] || fail "--data-dir $what: exit $got, expected 2"
  grep -q -- "--data-dir" "$tmp/err" || fail "--data-dir $what: no message ($(head -c 300 "$tmp/err"))"
  [ -s "$tmp/out" ] && fail "--data-dir $what: the game started ($(head -c 200 "$tmp/out"))"
}
check_refused "naming a file" "$tmp/a-file"
check_refused "inside a file" "$tmp/a-file/sub"
check_refused "of an unwritable folder" "$tmp/locked"
check_refused "with an overlong path" "$long"
[ -e "$long" ] && fail "--data-dir with an overlong path: folders were made"
printf 'store set Coins 1\n' | as_user "$bin" --headless --data-dir "$tmp/new/folder" --script - >/dev/null 2>"$tmp/err" \
  || fail "--data-dir of a missing folder: the run failed ($(head -c 300 "$tmp/err"))"
[ -d "$tmp/new/folder" ] || fail "--data-dir of a missing folder: not created"

# --- A read-only store is read and played in memory, with the notice on screen.
ro="$tmp/ro"
printf 'store set TotalCoins 120\n' | "$bin" --headless --data-dir "$ro" --script - >/dev/null 2>&1
give_to_user "$ro"
chmod 400 "$ro/store.sqlite"
before=$(sha256sum <"$ro/store.sqlite")
as_user "$bin" --headless --data-dir "$ro" --script - >"$tmp/out" 2>"$tmp/err" <<SCRIPT
expect store TotalCoins 120
include $inc/first_launch.ovs
until **/SaveNotice/Panel active true 1
expect **/SaveNotice/Panel/Message text Your progress will not be saved in this game: the saved progress file is read-only.
store set TotalCoins 500
expect store TotalCoins 500
SCRIPT
[ $? -eq 0 ] || fail "read-only store: $(grep '"ok":false' "$tmp/out" | head -c 400)"
[ "$(sha256sum <"$ro/store.sqlite")" = "$before" ] || fail "read-only store: the file changed"
ls "$ro" | grep -q corrupt && fail "read-only store: a sound store was moved aside"

# --- A disk that fills up mid-run: the level's flush fails, the notice tells
# why, and the driver's store flush fails with the reason (exit 1).
small="$tmp/small"
mkdir -p "$small"
fill_script=$(cat <<SCRIPT
set -u
mount -t tmpfs -o size=512k tmpfs "$small" || exit 99
"$bin" --headless --data-dir "$small/data" --script - <"$tmp/fifo" >"$tmp/out" 2>"$tmp/err" &
pid=\$!
exec 3>"$tmp/fifo"
printf 'include $inc/first_launch.ovs\nstore flush\n' >&3
for _ in \$(seq 100); do [ "\$(grep -c '"ok":true' "$tmp/out" 2>/dev/null)" -ge 6 ] 2>/dev/null && break; sleep 0.1; done
dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null
printf 'tap Root/MainMenu/Play\ninclude $inc/close_ad.ovs\nwait 1\ntap Root/LevelSelection/Levels/Level1\ninclude $inc/close_ad.ovs\n' >&3
printf 'until **/SaveNotice/Panel active true 10\n' >&3
printf 'expect **/SaveNotice/Panel/Message text Your progress cannot be saved right now: the disk is full. The game keeps it and tries again.\n' >&3
printf 'store set Coins 2\nstore flush\n' >&3
exec 3>&-
wait \$pid
echo "status \$?" >>"$tmp/out"
SCRIPT
)
mkfifo "$tmp/fifo"
: >"$tmp/out"  # emptied: the earlier cases' answers must not pass for this one's
if unshare -rm bash -c "$fill_script" 2>"$tmp/unshare-err"; [ -s "$tmp/out" ]; then
  tail -1 "$tmp/out" | grep -q '^status 1$' || fail "full disk: the run did not end with exit 1 ($(tail -3 "$tmp/out"))"
  grep -q '"ok":false.*the disk is full' "$tmp/out" || fail "full disk: store flush did not fail with the reason ($(tail -3 "$tmp/out"))"
  [ "$(grep -c '"ok":false' "$tmp/out")" -eq 1 ] || fail "full disk: a step before the flush failed ($(grep '"ok":false' "$tmp/out" | head -c 400))"
else
  echo "store_faults: no tmpfs through unshare here; full-disk check skipped ($(head -c 200 "$tmp/unshare-err"))" >&2
fi

# --- A flush answered ok survives kill -9 right after it.
kdata="$tmp/kill"
for i in $(seq 8); do
  rm -f "$tmp/kfifo"; mkfifo "$tmp/kfifo"
  "$bin" --headless --data-dir "$kdata" --script - <"$tmp/kfifo" >"$tmp/kout" 2>/dev/null &
  pid=$!
  exec 4>"$tmp/kfifo"
  printf 'store set Round %d\nstore set Coins %d\nstore flush\n' "$i" "$((i * 10))" >&4
  for _ in $(seq 100); do [ "$(grep -c '"ok":true' "$tmp/kout")" -ge 3 ] && break; sleep 0.02; done
  [ "$(grep -c '"ok":true' "$tmp/kout")" -ge 3 ] || fail "kill -9 round $i: no answer to the flush"
  printf 'store set Round 999\n' >&4  # not flushed: may be lost
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  exec 4>&-
  printf 'expect store Coins %d\n' "$((i * 10))" | "$bin" --headless --data-dir "$kdata" --script - >"$tmp/kout" 2>&1 \
    || fail "kill -9 round $i: the flushed value was lost ($(head -c 300 "$tmp/kout"))"
done
ls "$kdata" | grep -q corrupt && fail "kill -9: a store was taken for damaged"

# --- A data folder reached through a symbolic link saves like any other.
mkdir -p "$tmp/real"
ln -s "$tmp/real" "$tmp/link"
printf 'store set a 1\nstore flush\n' | "$bin" --headless --data-dir "$tmp/link/data" --script - >"$tmp/out" 2>"$tmp/err" \
  || fail "linked folder: the flush failed ($(grep '"ok":false' "$tmp/out" | head -c 300))"
printf 'expect store a 1\n' | "$bin" --headless --data-dir "$tmp/link/data" --script - >"$tmp/out" 2>&1 \
  || fail "linked folder: the value was not kept ($(head -c 300 "$tmp/out"))"
[ -s "$tmp/real/data/store.sqlite" ] || fail "linked folder: no store in the real folder"

# --- Two games on one data folder: the second reads the progress, says on
# screen that it will not save, and its flush fails; the first keeps saving.
two="$tmp/two"
rm -f "$tmp/fifo2"; mkfifo "$tmp/fifo2"
"$bin" --headless --data-dir "$two" --script - <"$tmp/fifo2" >"$tmp/out1" 2>/dev/null &
pid=$!
exec 5>"$tmp/fifo2"
printf 'store set TotalCoins 100\nstore flush\n' >&5
for _ in $(seq 100); do [ "$(grep -c '"ok":true' "$tmp/out1")" -ge 2 ] && break; sleep 0.05; done
"$bin" --headless --data-dir "$two" --script - >"$tmp/out2" 2>"$tmp/err2" <<SCRIPT
expect store TotalCoins 100
include $inc/first_launch.ovs
until **/SaveNotice/Panel active true 1
expect **/SaveNotice/Panel/Message text Your progress will not be saved in this game: another Oven Rush is already running.
store set TotalCoins 5
store flush
SCRIPT
got=$?
[ "$got" -eq 1 ] || fail "second game: exit $got, expected 1 at its flush ($(grep '"ok":false' "$tmp/out2" | head -c 400))"
[ "$(grep -c '"ok":false' "$tmp/out2")" -eq 1 ] && tail -1 "$tmp/out2" | grep -q 'another Oven Rush is already running' \
  || fail "second game: the flush did not fail with the reason ($(tail -2 "$tmp/out2" | head -c 400))"
printf 'store set STARS1 3\nstore flush\nquit\n' >&5
exec 5>&-
wait "$pid" || fail "first game: its run failed ($(grep '"ok":false' "$tmp/out1" | head -c 300))"
printf 'expect store TotalCoins 100\nexpect store STARS1 3\n' | "$bin" --headless --data-dir "$two" --script - >"$tmp/out" 2>&1 \
  || fail "two games: the first game's progress was not kept ($(head -c 300 "$tmp/out"))"

[ "$failures" -eq 0 ] && echo "store_faults: all checks passed" >&2
exit $((failures > 0))
