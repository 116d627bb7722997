#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a plain
# optimised build and an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY || true
for type in RelWithDebInfo Sanitize; do
  dir=build/test-${type,,}
  echo "== ${type} build" >&2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done
echo "All tests passed in both builds." >&2
