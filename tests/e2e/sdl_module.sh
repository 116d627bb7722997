#!/usr/bin/env bash
# The executable links no SDL library and loads the SDL module only for a
# window, a screenshot or sound: a headless level plays whether the module is
# there, missing or broken, and only asking for SDL gives a message (no crash).
# Usage: sdl_module.sh path/to/ovenrush path/to/ovenrush-sdl.so|none path/to/level.ovs
set -u
bin=$1 module=$2 level=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
unset DISPLAY WAYLAND_DISPLAY OVENRUSH_SDL_MODULE

# run NAME BIN ARGS...: the game with a fresh data folder; stdout, stderr and
# the status go to $tmp/NAME.{out,err} and $status. Standard input is kept.
run() {
  local name=$1 exe=$2
  shift 2
  "$exe" --data-dir "$tmp/data-$name" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
  status=$?
}
shot() { run "$@" --headless --script - <<<"screenshot $tmp/$1.png"; }
loaded_sdl() { grep -Eq 'file=[^ ]*libSDL2' "$1"; }

# No SDL library among the executable's own needs (and the list is read at all).
needed=$(readelf -d "$bin" | grep NEEDED)
grep -q 'libc\.so' <<<"$needed" || fail "readelf -d lists no libc: $needed"
! grep -qi 'sdl' <<<"$needed" || fail "the executable needs an SDL library: $(grep -i sdl <<<"$needed")"

# A headless level loads no SDL library; a screenshot loads the module (and SDL).
LD_DEBUG=files run plain "$bin" --headless --seed 1 --script "$level"
[ "$status" -eq 0 ] || fail "headless level: exit $status ($(tail -c 300 "$tmp/plain.out"))"
! loaded_sdl "$tmp/plain.err" || fail "a headless level without screenshots loaded SDL"
if [ "$module" != none ]; then
  LD_DEBUG=files shot withshot "$bin"
  [ "$status" -eq 0 ] || fail "screenshot with the module: exit $status ($(cat "$tmp/withshot.out"))"
  loaded_sdl "$tmp/withshot.err" || fail "a screenshot did not load SDL (is LD_DEBUG seen?)"
fi

# Broken modules, named by OVENRUSH_SDL_MODULE: each case, then what the
# messages must say.
head -c 3000 /dev/urandom >"$tmp/garbage.so"
[ "$module" = none ] || head -c 4096 "$module" >"$tmp/truncated.so"
foreign=$(ldd "$bin" | sed -n 's/.*libsqlite3[^ ]* => \([^ ]*\).*/\1/p')
cases=("missing|$tmp/none.so|not found" "garbage|$tmp/garbage.so|is not a shared library"
       "foreign|$foreign|has no ovr_sdl_module")
[ "$module" = none ] || cases+=("truncated|$tmp/truncated.so|is damaged")
for c in "${cases[@]}"; do
  IFS='|' read -r name file why <<<"$c"
  [ "$module" = none ] && why="this build has no SDL"
  export OVENRUSH_SDL_MODULE=$file
  run "$name-level" "$bin" --headless --seed 1 --script "$level"
  [ "$status" -eq 0 ] || fail "$name module: the headless level failed, exit $status ($(tail -c 300 "$tmp/$name-level.err"))"
  grep -q "SDL" "$tmp/$name-level.err" && fail "$name module: a headless level spoke of SDL: $(grep SDL "$tmp/$name-level.err")"
  shot "$name-shot" "$bin"
  { [ "$status" -ne 0 ] && [ "$status" -lt 128 ]; } || fail "$name module: screenshot gave exit $status"
  grep -q "screenshot" "$tmp/$name-shot.out" || fail "$name module: the driver did not report the screenshot"
  grep -q "$why" "$tmp/$name-shot.err" || fail "$name module: screenshot error lacks '$why': $(cat "$tmp/$name-shot.err")"
  run "$name-window" "$bin" </dev/null
  [ "$status" -eq 1 ] || fail "$name module: window gave exit $status, expected 1"
  grep -q "cannot open a window: .*$why" "$tmp/$name-window.err" || fail "$name module: window message: $(cat "$tmp/$name-window.err")"
  grep -q -- "--headless" "$tmp/$name-window.err" || fail "$name module: window message does not say how to run headless"
done
unset OVENRUSH_SDL_MODULE

# Found without the variable: first beside the executable, else in the build folder.
if [ "$module" != none ]; then
  mkdir "$tmp/alone" "$tmp/beside"
  cp "$bin" "$tmp/alone/ovenrush"
  cp "$bin" "$tmp/beside/ovenrush"
  cp "$tmp/garbage.so" "$tmp/beside/ovenrush-sdl.so"
  shot alone "$tmp/alone/ovenrush"
  [ "$status" -eq 0 ] || fail "a copied executable did not find the build folder's module: $(cat "$tmp/alone.err")"
  shot beside "$tmp/beside/ovenrush"
  grep -q "$tmp/beside/ovenrush-sdl.so is not a shared library" "$tmp/beside.err" ||
    fail "the module beside the executable was not the one tried: $(cat "$tmp/beside.err")"
fi

[ "$failures" -eq 0 ] && echo "sdl module checks passed"
exit $((failures > 0))
