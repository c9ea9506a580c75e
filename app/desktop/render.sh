#!/bin/sh
# Redraws the icon's PNGs (icons/<size>/zenvaro.png) from icons/zenvaro.svg. Run by hand after
# editing the SVG; the build installs the committed files. Needs rsvg-convert (librsvg2-bin).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$here/icons/$size"
  rsvg-convert -w "$size" -h "$size" "$here/icons/zenvaro.svg" -o "$here/icons/$size/zenvaro.png"
done
