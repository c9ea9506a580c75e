#!/bin/sh
# Draws the pictures of the stand-in's information pages and notifications into
# ../static/images/info. Run by hand after changing a picture; the stand-in serves the committed
# files. Needs ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../static/images/info"
fonts="$here/../../../app/assets/fonts"
bold="$fonts/Montserrat-Bold.ttf"
regular="$fonts/Montserrat-Medium.ttf"
im=/usr/bin/convert
mkdir -p "$out"

# The founder: a portrait silhouette on a soft circle.
"$im" -size 240x240 xc:'#EAF6F9' \
    -fill '#58B3C9' -draw 'circle 120,120 120,12' \
    -fill '#F4D9C6' -draw 'circle 120,98 120,56' \
    -fill '#2F3E63' -draw 'ellipse 120,212 70,58 180,360' \
    -fill '#3B2A20' -draw 'ellipse 120,84 44,34 180,360' \
    -strip +dither -colors 32 "$out/founder.png"

# Results are out: a bar chart with a heading.
"$im" -size 480x200 xc:'#F3F1FF' \
    -fill '#978FE1' -draw 'rectangle 40,120 90,170' -draw 'rectangle 110,90 160,170' \
    -fill '#0029FF' -draw 'rectangle 180,50 230,170' \
    -fill '#978FE1' -draw 'rectangle 250,100 300,170' \
    -stroke '#2F3E63' -strokewidth 3 -draw 'line 30,172 320,172' -stroke none \
    -fill '#2F3E63' -font "$bold" -pointsize 26 -annotate +340+92 'Results' \
    -font "$regular" -pointsize 18 -annotate +342+124 'Mock 3' \
    -strip +dither -colors 32 "$out/notice_results.png"

# A new batch: a calendar page.
"$im" -size 480x200 xc:'#E9F8EF' \
    -fill white -stroke '#1BB75D' -strokewidth 3 -draw 'roundrectangle 40,30 200,176 12,12' -stroke none \
    -fill '#1BB75D' -draw 'roundrectangle 40,30 200,74 12,12' -draw 'rectangle 40,60 200,74' \
    -fill '#1BB75D' -font "$bold" -pointsize 56 -annotate +86+150 '17' \
    -fill '#2F3E63' -font "$bold" -pointsize 26 -annotate +232+96 'New batch' \
    -font "$regular" -pointsize 18 -annotate +234+128 'Starts Monday' \
    -strip +dither -colors 32 "$out/notice_batch.png"
