#!/bin/sh
# Redraws the raster artwork from the SVG sources beside this script. Run by hand after
# editing a source; the build uses the committed rasters. Needs rsvg-convert (librsvg2-bin)
# and ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$here/gen_icons.py"
rsvg-convert -w 96 -h 96 "$here/notification.svg" -o "$out/icons/notification.png"
for icon in question timing; do
  rsvg-convert -w 96 -h 96 "$here/$icon.svg" -o "$out/icons/$icon.png"
done
for header in login_header register_header verify_otp_header verify_email_header forget_header; do
  rsvg-convert -w 1200 -h 600 "$here/$header.svg" -o "$out/images/$header.png"
done
rsvg-convert -w 512 -h 512 "$here/logo.svg" -o "$tmp/logo.png"
/usr/bin/convert "$tmp/logo.png" -define webp:lossless=true -quality 100 "$out/logo/logo.webp"
# The root screen's pictures: the app bar's menu, the footer's links, the course-kind tiles.
for f in menu youtube telegram map; do
  rsvg-convert -w 96 -h 96 "$here/$f.svg" -o "$out/icons/$f.png"
done
for f in classroom online_test free_content modules; do
  rsvg-convert -w 300 -h 300 "$here/$f.svg" -o "$out/images/$f.png"
done
# The centre page's share and location pictures.
for f in share location; do
  rsvg-convert -w 96 -h 96 "$here/$f.svg" -o "$out/icons/$f.png"
done
# The result analysis's figure tiles.
for f in analysis_correct analysis_wrong analysis_notanswer analysis_speadometter analysis_rank \
         analysis_condidate analysis_score; do
  rsvg-convert -w 96 -h 96 "$here/icons/$f.svg" -o "$out/icons/$f.png"
done
