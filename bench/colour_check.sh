#!/usr/bin/env bash
# Nothing told by colour alone: takes screenshots of the level states a
# player must act on (bench/scripts/colour_states.ovs) and writes each as
# seen in greyscale and under a simulated deuteranopia (red-green colour
# blindness), side by side with the original, to look at:
#   bash bench/colour_check.sh [BUILD_DIR] [OUT_DIR]
# (defaults build/rel and build/colour_check). Needs ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/rel}
out=${2:-build/colour_check}
command -v convert >/dev/null || { echo "ImageMagick's convert is needed (apt-get install imagemagick)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The script's screenshots land in the folder it runs in.
(cd "$out" && "$build/ovenrush" --headless --data-dir "$data" --script "$here/scripts/colour_states.ovs" \
  >driver.jsonl 2>driver.log) || {
  echo "the driver script failed; see $out/driver.jsonl" >&2
  exit 1
}
# Deuteranopia at full severity (Machado, Oliveira and Fernandes 2009), on
# linear light.
deutan="0.367322 0.860646 -0.227968  0.280085 0.672501 0.047413  -0.011820 0.042940 0.968881"
for shot in burnt market; do
  png="$out/$shot.png"
  convert "$png" -colorspace Gray "$out/$shot-grey.png"
  convert "$png" -colorspace RGB -color-matrix "$deutan" -colorspace sRGB "$out/$shot-deutan.png"
  convert "$png" "$out/$shot-grey.png" "$out/$shot-deutan.png" -resize 50% +append "$out/$shot-compare.png"
  echo "$out/$shot-compare.png: original, greyscale, deuteranopia"
done
