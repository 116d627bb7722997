#!/usr/bin/env bash
# Installs what is missing, checks the spelling, then builds (warnings are
# errors) and runs every test twice: a plain optimised build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build. The tests include the
# layer check (ctest -R layer_includes).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
if command -v codespell >/dev/null; then
  echo "== spelling (.codespellrc)" >&2
  codespell
else
  echo "== spelling: codespell is not installed; skipped" >&2
fi
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY || true
for type in RelWithDebInfo Sanitize; do
  dir=build/test-${type,,}
  echo "== ${type} build" >&2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DOVR_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done
echo "All tests passed in both builds." >&2
