#!/usr/bin/env bash
# Renders the PNG icons from ovenrush.svg (ImageMagick), at the sizes the
# install tree holds. Run it after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 64 128 256; do
  convert -background none -density 300 ovenrush.svg -resize "${size}x${size}" -strip "png32:ovenrush-$size.png"
done
