#!/bin/sh
# Redraws the artwork of the shared list items, the coupon box and the subscription dialog from the
# sources in icons/ beside this script, with Qt alone (render_art.cpp) and ImageMagick for the GIF.
# Run by hand after editing a source; the build uses the committed results.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../icons"
gifs="$here/../gifs"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -fPIC -O1 "$here/render_art.cpp" -o "$tmp/render_art" $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
export QT_QPA_PLATFORM=offscreen
for icon in download_content download_instruction download_notification download_books download_answer_key \
            exam_alert job_alert marks time_left total_question question_visited question_not_visited \
            attempted_question marked_question; do
  "$tmp/render_art" png "$here/icons/$icon.svg" "$out/$icon.png" 160
done
for icon in sun_emoji purchase_success thumbs_up video_library download power; do
  cp "$here/icons/$icon.svg" "$out/$icon.svg"
done
mkdir -p "$gifs"
"$tmp/render_art" success-frames "$tmp/frames" 130
/usr/bin/convert -delay 4 "$tmp"/frames/frame_*.png -delay 150 "$tmp/frames/frame_35.png" -loop 0 -layers Optimize \
  "$gifs/purchase_success.gif"
"$tmp/render_art" cancel-frames "$tmp/cancel" 130
/usr/bin/convert -delay 4 "$tmp"/cancel/frame_*.png -delay 150 "$tmp/cancel/frame_29.png" -loop 0 -layers Optimize \
  "$gifs/cancel.gif"
# The small logo of the test pages' watermark.
"$tmp/render_art" png "$here/logo.svg" "$here/../logo/logo_small.png" 96
