#!/bin/sh
# Renders the live-session picture (images/fenwyra.webp) from fenwyra.svg. Run by hand after changing
# the drawing; the build uses the committed file. Needs rsvg-convert and ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp --suffix=.png)
rsvg-convert -w 400 -h 240 "$here/fenwyra.svg" -o "$tmp"
convert "$tmp" -quality 90 "$here/../images/fenwyra.webp"
rm -f "$tmp"
