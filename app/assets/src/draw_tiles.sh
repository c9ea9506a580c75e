#!/bin/sh
# Draws the four tile pictures (images/classroom.png, online_test.png, free_content.png,
# modules.png): a blackboard, a screen with a checked list, a page with a download arrow and a stack
# of books, each on a transparent 120 x 120 canvas. Run by hand after changing a picture; the build
# uses the committed files. Needs ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../images"
im=/usr/bin/convert

# A blackboard on an easel, with chalk writing.
"$im" -size 120x120 xc:none \
    -stroke '#6B4423' -strokewidth 6 -draw 'line 34,96 24,116' -draw 'line 86,96 96,116' -stroke none \
    -fill '#8B5A2B' -draw 'roundrectangle 8,14 112,98 8,8' \
    -fill '#2F5D50' -draw 'rectangle 16,22 104,90' \
    -stroke '#F4F4F4' -strokewidth 4 -fill none \
    -draw 'line 26,38 58,38' -draw 'line 26,52 80,52' -draw 'line 26,66 66,66' \
    -draw 'circle 88,70 88,78' -stroke none \
    -fill '#F4F4F4' -draw 'rectangle 70,84 86,88' \
    -strip -depth 8 "$out/classroom.png"

# A screen with a list whose items are checked.
"$im" -size 120x120 xc:none \
    -fill '#2F3E63' -draw 'roundrectangle 6,10 114,88 8,8' \
    -fill '#EAF2FF' -draw 'rectangle 14,18 106,80' \
    -fill '#2F3E63' -draw 'polygon 48,88 72,88 78,106 42,106' -draw 'roundrectangle 30,104 90,112 4,4' \
    -stroke '#1BB75D' -strokewidth 5 -fill none \
    -draw 'polyline 22,32 27,37 35,27' -draw 'polyline 22,50 27,55 35,45' -draw 'polyline 22,68 27,73 35,63' \
    -stroke '#8A97B8' -strokewidth 5 \
    -draw 'line 44,33 96,33' -draw 'line 44,51 88,51' -draw 'line 44,69 92,69' \
    -strip -depth 8 "$out/online_test.png"

# A page with its corner folded and an arrow pointing down into a tray.
"$im" -size 120x120 xc:none \
    -fill '#FFFFFF' -draw 'polygon 24,6 78,6 98,26 98,104 24,104' \
    -fill '#C9C4F2' -draw 'polygon 78,6 98,26 78,26' \
    -stroke '#C9C4F2' -strokewidth 4 -draw 'line 34,24 66,24' -draw 'line 34,36 86,36' -stroke none \
    -fill '#0029FF' -draw 'rectangle 54,46 68,72' -draw 'polygon 44,70 78,70 61,90' \
    -stroke '#2F3E63' -strokewidth 6 -draw 'line 30,92 30,112' -draw 'line 30,112 92,112' -draw 'line 92,112 92,92' \
    -strip -depth 8 "$out/free_content.png"

# Three books lying on one another.
"$im" -size 120x120 xc:none \
    -fill '#2F3E63' -draw 'roundrectangle 10,82 110,108 4,4' \
    -fill '#FFFFFF' -draw 'rectangle 18,88 104,102' \
    -fill '#1BB75D' -draw 'roundrectangle 18,54 102,80 4,4' \
    -fill '#FFFFFF' -draw 'rectangle 26,60 96,74' \
    -fill '#F39C3D' -draw 'roundrectangle 14,26 98,52 4,4' \
    -fill '#FFFFFF' -draw 'rectangle 22,32 92,46' \
    -fill '#0029FF' -draw 'polygon 70,10 80,10 80,30 75,25 70,30' \
    -strip -depth 8 "$out/modules.png"
