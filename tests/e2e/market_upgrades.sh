#!/usr/bin/env bash
# Buys upgrades in one run and checks them in the next run on the same saved
# store: tests/e2e/market/buy.ovs, then tests/e2e/market/next_level.ovs.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
"$bin" --headless --data-dir "$data" --seed 1 --script "$here/market/buy.ovs" || exit $?
"$bin" --headless --data-dir "$data" --seed 1 --script "$here/market/next_level.ovs"
