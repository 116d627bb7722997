#!/usr/bin/env bash
# Installs what is missing, checks the spelling, then builds (warnings are
# errors) and runs every test three times: a plain optimised build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and a headless-only
# build without SDL (OVR_WITH_SDL=OFF), which keeps the game's code free of
# SDL. The tests include the layer check (ctest -R layer_includes), the
# install tree's checks (install_tree) and, in the first build, the Debian
# package with lintian (package_lintian).
# OVR_TEST_JOBS sets the number of parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${OVR_TEST_JOBS:-$(nproc 2>/dev/null || echo 2)}
if command -v codespell >/dev/null; then
  echo "== spelling (.codespellrc)" >&2
  codespell
else
  echo "== spelling: codespell is not installed; skipped" >&2
fi
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY || true
for build in RelWithDebInfo:ON Sanitize:ON RelWithDebInfo:OFF; do
  type=${build%:*}
  sdl=${build#*:}
  dir=build/test-${type,,}
  label="${type} build"
  if [ "$sdl" = OFF ]; then
    dir=build/test-headless-only
    label="${type} build without SDL"
  fi
  echo "== ${label}" >&2
  # The first build also makes the Debian package and runs lintian on it.
  package=OFF
  [ "$type:$sdl" = RelWithDebInfo:ON ] && package=ON
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DOVR_WERROR=ON -DOVR_WITH_SDL="$sdl" \
    -DOVR_PACKAGE_CHECK=$package >/dev/null
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
done
echo "All tests passed in all three builds." >&2
