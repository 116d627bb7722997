#!/usr/bin/env bash
# Runs one driver script headless in a throw-away data folder; exit status is the driver's.
set -u
bin=$1; script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$data"
"$bin" --headless --data-dir "$data" --seed 1 --script "$script"
