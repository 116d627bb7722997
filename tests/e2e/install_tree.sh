#!/usr/bin/env bash
# The install tree: `cmake --install` into a temporary DESTDIR under /usr,
# then the installed files checked as a desktop would read them (the menu
# entry, its AppStream file, the icon at every installed size, the man page
# against --help), and the installed game run headless with the source and
# build trees hidden, taking a screenshot that must match the build tree's
# (so the art and the module came from the install tree).
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd) src=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
skip() { echo "skipped: $*"; }
unset DISPLAY WAYLAND_DISPLAY OVENRUSH_SDL_MODULE OVENRUSH_ASSETS

root=$tmp/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 || {
  cat "$tmp/install.log" >&2
  fail "cmake --install failed"
  exit 1
}
usr=$root/usr
game=$usr/games/ovenrush
has_module=0
[ -f "$build/ovenrush-sdl.so" ] && has_module=1

# The layout: the executable in games/, the module off the library path, the art in share/games.
[ -x "$game" ] || fail "no executable at usr/games/ovenrush"
if [ "$has_module" -eq 1 ]; then
  module=$usr/lib/games/ovenrush/ovenrush-sdl.so
  [ -f "$module" ] || fail "no module at usr/lib/games/ovenrush"
  [ "$(stat -c %a "$module" 2>/dev/null)" = 644 ] || fail "the module's mode is $(stat -c %a "$module"), not 644"
fi
[ -f "$usr/share/games/ovenrush/sprites/title_logo.svg" ] || fail "no art under usr/share/games/ovenrush/sprites"
unexpected=$(cd "$root" && find . -type f | grep -Ev '^\./usr/(games|lib/games/ovenrush|share/(games/ovenrush|applications|metainfo|icons/hicolor|man/man6))/')
[ -z "$unexpected" ] || fail "files outside the layout: $unexpected"

# The menu entry and the AppStream file.
desktop=$(ls "$usr"/share/applications/*.desktop 2>/dev/null | head -1)
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml 2>/dev/null | head -1)
[ -n "$desktop" ] && [ -n "$metainfo" ] || fail "no desktop entry or no metainfo file installed"
id=$(basename "${desktop:-x.desktop}" .desktop)
[ "$(basename "${metainfo:-x}")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named after the entry's id $id"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$tmp/dfv.log" 2>&1 || fail "desktop-file-validate: $(cat "$tmp/dfv.log")"
  [ ! -s "$tmp/dfv.log" ] || fail "desktop-file-validate has remarks: $(cat "$tmp/dfv.log")"
else
  skip "desktop-file-validate is not installed (apt-get install desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$tmp/asv.log" 2>&1 || fail "appstreamcli validate: $(cat "$tmp/asv.log")"
else
  skip "appstreamcli is not installed (apt-get install appstream)"
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $id.desktop"
grep -q '^Exec=ovenrush$' "$desktop" || fail "the entry does not start ovenrush: $(grep ^Exec "$desktop")"

# Icon= resolves in hicolor at every installed size, each PNG of its folder's size.
icon=$(sed -n 's/^Icon=//p' "$desktop")
hicolor=$usr/share/icons/hicolor
[ -f "$hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
sizes=0
for dir in "$hicolor"/*x*/; do
  size=$(basename "$dir")
  png=$dir/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "hicolor/$size has no $icon.png"
    continue
  fi
  sizes=$((sizes + 1))
  # A PNG's width and height: big-endian words at bytes 16 and 20.
  read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$png")
  actual=$(((w3 << 24 | w2 << 16 | w1 << 8 | w0)))x$(((h3 << 24 | h2 << 16 | h1 << 8 | h0)))
  [ "$(head -c 4 "$png" | od -An -c | tr -d ' ')" = '211PNG' ] || actual=not-png
  [ "$actual" = "$size" ] || fail "hicolor/$size/apps/$icon.png is $actual"
done
for want in 48x48 64x64 128x128 256x256; do
  [ -d "$hicolor/$want" ] || fail "no icon at $want"
done

# The man page lists exactly the options --help lists.
man=$usr/share/man/man6/ovenrush.6
[ -f "$man" ] || fail "no man page at usr/share/man/man6/ovenrush.6"
"$game" --help >"$tmp/help.txt" 2>&1 || fail "the installed game's --help failed"
grep -Eo -- '--[a-z][a-z-]+' "$tmp/help.txt" | sort -u >"$tmp/help.opts"
sed 's/\\-/-/g' "$man" | grep -Eo -- '--[a-z][a-z-]+' | sort -u >"$tmp/man.opts"
diff "$tmp/help.opts" "$tmp/man.opts" >"$tmp/opts.diff" ||
  fail "the man page and --help list different options (< help, > man): $(tr '\n' ' ' <"$tmp/opts.diff"); describe each flag in packaging/ovenrush.6.in"
if command -v man >/dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>"$tmp/man.warn" >/dev/null
  [ ! -s "$tmp/man.warn" ] || fail "man reports: $(head -3 "$tmp/man.warn")"
fi

# hidden COMMAND...: the command with the source and build trees hidden
# behind empty folders (a mount namespace), as if they were moved away; the
# build tree first, as it may lie inside the source tree.
hidden() {
  mkdir -p "$tmp/empty"
  unshare --mount --map-root-user sh -c \
    'mount --bind "$1" "$2" && mount --bind "$1" "$3" && shift 3 && exec "$@"' sh "$tmp/empty" "$build" "$src" "$@"
}
if hidden true 2>/dev/null; then
  run_installed() { hidden "$@"; }
else
  skip "cannot hide the trees (no mount namespace here); running the installed game beside them"
  run_installed() { "$@"; }
fi

# The installed game headless: a short script, a screenshot when it has SDL.
if [ "$has_module" -eq 1 ]; then
  script="screenshot $tmp/installed.png"
  printf 'screenshot %s\n' "$tmp/built.png" | "$build/ovenrush" --headless --data-dir "$tmp/d-built" --script - \
    >"$tmp/built.out" 2>"$tmp/built.err" || fail "the build tree's screenshot: $(cat "$tmp/built.err")"
else
  script="frames 1"
fi
printf '%s\n' "$script" | run_installed "$game" --headless --data-dir "$tmp/d-installed" --script - \
  >"$tmp/installed.out" 2>"$tmp/installed.err"
status=$?
[ "$status" -eq 0 ] || fail "the installed game: exit $status ($(cat "$tmp/installed.out" "$tmp/installed.err" | tail -c 400))"
if [ "$has_module" -eq 1 ]; then
  grep -qi "placeholder" "$tmp/installed.err" && fail "the installed game drew placeholders: $(cat "$tmp/installed.err")"
  cmp -s "$tmp/built.png" "$tmp/installed.png" ||
    fail "the installed game's screenshot differs from the build tree's (art not found in the install tree?)"
fi

[ "$failures" -eq 0 ] && echo "install tree checks passed ($sizes icon sizes)"
exit $((failures > 0))
