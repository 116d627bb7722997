#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# OVR_JOBS sets the number of parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
jobs=${OVR_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --build build/release --target ovenrush -j "$jobs"
exec build/release/ovenrush "$@"
