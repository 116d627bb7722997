#!/usr/bin/env bash
# The balance report's served and lost counts agree with the earnings: a
# level's objective is the sum of every order, so a level ends short of it
# exactly when a customer was lost. The slow player (who declines the extra
# customer) loses some on the last levels, often while it waits between two
# taps, which is when a count is easiest to miss.
# Usage: autoplay_counts.sh path/to/ovenrush
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$bin" --headless --autoplay 8-10 --skill slow --runs 2 --seed 6 >"$tmp/slow" 2>"$tmp/err" ||
  fail "slow: exit $? ($(tail -c 300 "$tmp/err"))"
field() { sed 's/.*"'"$2"'":\([0-9]*\).*/\1/' <<<"$1"; }
while read -r line; do
  earnings=$(field "$line" earnings)
  objective=$(field "$line" objective)
  lost=$(field "$line" lost)
  short=0; [ "$earnings" -lt "$objective" ] && short=1
  someLost=0; [ "$lost" -gt 0 ] && someLost=1
  [ "$short" -eq "$someLost" ] ||
    fail "level $(field "$line" level) seed $(field "$line" seed): earnings $earnings of $objective, $lost lost"
done < <(grep '"level":' "$tmp/slow")
grep -q '"lost":[1-9]' "$tmp/slow" || fail "the slow player lost nobody on levels 8-10: the check above proves nothing"

[ "$failures" -eq 0 ] || exit 1
echo "autoplay counts agree with the earnings"
