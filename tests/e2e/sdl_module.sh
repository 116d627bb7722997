#!/usr/bin/env bash
# The executable links no SDL library and loads the SDL module only for a
# window, a screenshot or sound: a headless level plays whether the module is
# there, missing or broken, and only asking for SDL gives a message (no crash).
# The module is found from the executable's own location and checked before
# it is loaded; no path of the tree the game was built in is compiled in.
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
# $wrap, when set, runs it (traced below).
wrap=()
run() {
  local name=$1 exe=$2
  shift 2
  "${wrap[@]}" "$exe" --data-dir "$tmp/data-$name" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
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

# Broken and unsafe modules, named by OVENRUSH_SDL_MODULE: each case, then
# what the messages must say. None of them is loaded: no code of theirs runs.
head -c 3000 /dev/urandom >"$tmp/garbage.so"
foreign=$(ldd "$bin" | sed -n 's/.*libsqlite3[^ ]* => \([^ ]*\).*/\1/p')
cases=("missing|$tmp/none.so|not found" "garbage|$tmp/garbage.so|is not a shared library"
       "foreign|$foreign|it is not this game's")
if [ "$module" != none ]; then
  head -c 4096 "$module" >"$tmp/truncated.so"
  mkdir "$tmp/folder.so"
  mkfifo "$tmp/fifo.so"
  cp "$module" "$tmp/shared.so"
  chmod o+w "$tmp/shared.so"
  # One character of the identity note changed: a module of another build.
  cp "$module" "$tmp/other-build.so"
  note=$(LC_ALL=C grep -obUaP 'OvenRush\x00{4}' "$tmp/other-build.so" | head -1 | cut -d: -f1)
  [ -n "$note" ] || fail "the module carries no identity note"
  printf 'Z' | dd of="$tmp/other-build.so" bs=1 seek=$((${note:-0} + 12)) conv=notrunc status=none
  cases+=("truncated|$tmp/truncated.so|is damaged" "folder|$tmp/folder.so|is not a regular file"
          "fifo|$tmp/fifo.so|is not a regular file" "writable|$tmp/shared.so|is writable by other users"
          "other-build|$tmp/other-build.so|comes from another build")
  if [ "$(id -u)" -eq 0 ]; then
    cp "$module" "$tmp/theirs.so"
    chown nobody "$tmp/theirs.so"
    cases+=("theirs|$tmp/theirs.so|belongs to another user")
  else
    echo "skipped: a module owned by another user (giving a file away needs root)"
  fi
fi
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

# No path of the source or build tree is compiled into the game.
source_root=$(cd "$(dirname "$0")/../.." && pwd)
build_root=$(cd "$(dirname "$bin")" && pwd)
# A sanitizer build is not shipped, and GCC 12 writes the source locations of
# its run-time checks unmapped, so it is checked by the other builds only.
sanitized=false
nm -D "$bin" 2>/dev/null | grep -q '__asan_init\|__ubsan_handle' && sanitized=true
if $sanitized; then
  echo "skipped: compiled-in paths (a sanitizer build keeps its checks' source paths)"
else
  for f in "$bin" $([ "$module" = none ] || echo "$module"); do
    for root in "$source_root" "$build_root"; do
      ! strings -a "$f" | grep -qF "$root" || fail "$f holds the path $root: $(strings -a "$f" | grep -F "$root" | head -3)"
    done
  done
fi

# traced NAME COMMAND...: the command's runs of the game under strace, which
# logs every file it names to $tmp/NAME.trace (when strace can run here);
# opened_nothing_of_the_tree NAME: that log names no file of the source or
# build tree.
traced() {
  local name=$1
  shift
  if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
    # LeakSanitizer cannot run under ptrace: leaks are checked by the untraced runs.
    wrap=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
          strace -f -qq -e trace=%file -o "$tmp/$name.trace")
  fi
  "$@"
  wrap=()
}
opened_nothing_of_the_tree() {
  [ -f "$tmp/$1.trace" ] || { echo "skipped: strace cannot run here; not checked what $1 opened"; return; }
  ! grep -F -e "\"$source_root/" -e "\"$build_root/" "$tmp/$1.trace" |
    grep -v -e '^[0-9]* execve' >"$tmp/$1.touched" || fail "$1 touched the build tree: $(head -3 "$tmp/$1.touched")"
}

if [ "$module" != none ]; then
  # A copied executable with no module beside it loads none and says where
  # it looked, without touching the tree it was built in.
  mkdir "$tmp/alone"
  cp "$bin" "$tmp/alone/ovenrush"
  traced alone shot alone "$tmp/alone/ovenrush"
  [ "$status" -ne 0 ] || fail "a copied executable loaded a module it has not got"
  grep -q "not found (looked for $tmp/alone/ovenrush-sdl.so or $tmp/lib/games/ovenrush/ovenrush-sdl.so)" \
    "$tmp/alone.err" || fail "a copied executable's message: $(cat "$tmp/alone.err")"
  opened_nothing_of_the_tree alone

  # Both stripped, the module beside the executable: its identity survives,
  # and with no data folder beside them nothing is read from the source tree.
  mkdir "$tmp/stripped"
  strip --strip-all -o "$tmp/stripped/ovenrush" "$bin"
  strip --strip-all -o "$tmp/stripped/ovenrush-sdl.so" "$module"
  traced stripped shot stripped "$tmp/stripped/ovenrush"
  [ "$status" -eq 0 ] || fail "a stripped executable and module: exit $status ($(tail -c 300 "$tmp/stripped.err"))"
  opened_nothing_of_the_tree stripped

  # A bare name in OVENRUSH_SDL_MODULE is a file of the working folder.
  (cd "$tmp/stripped" && OVENRUSH_SDL_MODULE=ovenrush-sdl.so shot bare "$bin")
  grep -q '"ok":true' "$tmp/bare.out" || fail "a bare module name was not taken as a file: $(cat "$tmp/bare.err")"

  # The module beside the executable is the one tried.
  mkdir "$tmp/beside"
  cp "$bin" "$tmp/beside/ovenrush"
  cp "$tmp/garbage.so" "$tmp/beside/ovenrush-sdl.so"
  shot beside "$tmp/beside/ovenrush"
  grep -q "$tmp/beside/ovenrush-sdl.so is not a shared library" "$tmp/beside.err" ||
    fail "the module beside the executable was not the one tried: $(cat "$tmp/beside.err")"
fi

[ "$failures" -eq 0 ] && echo "sdl module checks passed"
exit $((failures > 0))
