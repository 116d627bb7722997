#!/usr/bin/env bash
# Every symbol the SDL module leaves undefined is defined by the executable
# (which exports the engine for it) or by a library the module itself needs,
# so a symbol the executable stops exporting fails here rather than at the
# first screenshot. The same check against a program that exports nothing
# must fail, so the check is known to look.
# Usage: module_symbols.sh path/to/ovenrush path/to/ovenrush-sdl.so
set -u
bin=$1 module=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

defined() { nm -D --defined-only "$1" 2>/dev/null | awk '{print $NF}' | sed 's/@.*//'; }
# Strong undefined symbols only: a weak one may stay unresolved by design.
nm -D --undefined-only "$module" | awk '$1 == "U" {print $2}' | sed 's/@.*//' | sort -u >"$tmp/wanted"
[ -s "$tmp/wanted" ] || { echo "FAIL: nm lists no undefined symbol of $module" >&2; exit 1; }
for lib in $(ldd "$module" | awk '$2 == "=>" && $3 ~ /^\// {print $3}'); do defined "$lib"; done | sort -u >"$tmp/libs"

# missing EXE: the wanted symbols that neither EXE nor the module's libraries define.
missing() {
  defined "$1" | sort -u | sort -u -m - "$tmp/libs" >"$tmp/have"
  comm -23 "$tmp/wanted" "$tmp/have"
}

status=0
gone=$(missing "$bin")
if [ -n "$gone" ]; then
  echo "FAIL: $(wc -l <<<"$gone") symbols the module needs are not exported by $bin:" >&2
  c++filt <<<"$gone" | head -20 >&2
  status=1
fi
from_bin=$(comm -12 "$tmp/wanted" <(defined "$bin" | sort -u) | wc -l)
[ "$from_bin" -gt 0 ] || { echo "FAIL: the module takes no symbol from $bin" >&2; status=1; }
[ -n "$(missing "$(command -v true)")" ] || { echo "FAIL: the check finds nothing missing against true(1)" >&2; status=1; }
[ "$status" -eq 0 ] && echo "module symbols: $(wc -l <"$tmp/wanted") undefined, $from_bin of them from the executable, none missing"
exit "$status"
