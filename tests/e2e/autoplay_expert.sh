#!/usr/bin/env bash
# The game can be won: the expert autoplay player, seeing only the screen and
# tapping as a person does, passes each of a few levels with a couple of seeds.
# It checks that the levels are winnable, not a balance figure.
# Usage: autoplay_expert.sh path/to/ovenrush
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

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

# The flags' own errors: a usage message and status 2.
for args in "--autoplay 0" "--autoplay 3-2" "--autoplay 1-11" "--autoplay 1, --skill expert" \
            "--autoplay 1 --skill godlike" "--autoplay 1 --runs 0" "--autoplay 1" "--skill slow --headless"; do
  # shellcheck disable=SC2086
  if [ "$args" = "--autoplay 1" ]; then set -- $args; else set -- --headless $args; fi
  "$bin" "$@" >/dev/null 2>"$tmp/err" </dev/null
  got=$?
  [ "$got" -eq 2 ] && grep -q "Usage:" "$tmp/err" || fail "'$*': exit $got, expected 2 with the usage"
done

[ "$failures" -eq 0 ] || exit 1
echo "autoplay: every level passed"
