#!/usr/bin/env bash
# The first levels played in one run (first_levels.ovs), then a second run on
# the same data folder: the saved coins, best stars and unlocks are there.
# Usage: progress_restart.sh path/to/ovenrush path/to/first_levels.ovs
set -u
bin=$1; first=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
"$bin" --headless --data-dir "$data" --seed 1 --script "$first" >/dev/null 2>&1 || {
  echo "FAIL: $first did not run to its end" >&2
  exit 1
}
"$bin" --headless --data-dir "$data" --seed 1 --script - <<'SCRIPT'
# A later launch: the splash shows the app-open ad.
until AdCard/Close active true 25
tap AdCard/Close
until Root/MainMenu active true 30
expect store TotalCoins 193
expect store STARS1 3
expect store STARS2 3
expect store unlockedLevels 3
expect store unlockPaproni 1
expect store RecipeRange 4
tap Root/MainMenu/Play
expect store unlockedLevels 3
SCRIPT
