#!/bin/sh
# Draws the stand-in's dashboard pictures (slides, course thumbnails, category tiles, success
# stories and help pictures) into ../static/images. Run by hand after changing a picture; the
# stand-in serves the committed files. Needs ImageMagick with WebP support.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../static/images"
fonts="$here/../../../app/assets/fonts"
bold="$fonts/Montserrat-Bold.ttf"
regular="$fonts/Montserrat-Medium.ttf"
im=/usr/bin/convert
mkdir -p "$out/slides" "$out/courses" "$out/categories" "$out/mantra" "$out/help"

# slide <file> <colour from> <colour to> <headline> <line>
slide() {
    "$im" -size 600x250 "gradient:$2-$3" \
        -fill 'rgba(255,255,255,0.18)' -draw 'circle 520,60 600,60' -draw 'circle 80,230 140,230' \
        -fill white -font "$bold" -pointsize 38 -gravity west -annotate +36-24 "$4" \
        -font "$regular" -pointsize 20 -annotate +38+30 "$5" \
        -quality 72 "$out/slides/$1"
}
slide slide1.webp '#0029FF' '#62CFF4' 'Rank Booster' 'Live classes every weekday'
slide slide2.webp '#E88295' '#EEBF6C' 'Mock Test Week' 'Ten full-length tests'
slide slide3.webp '#58B3C9' '#978FE1' 'Watch: Exam Strategy' 'A 20-minute walk-through'
slide slide4.webp '#1BB75D' '#58B3C9' 'Topper Talk' 'How Asha cleared prelims'
slide slide5.webp '#978FE1' '#E88295' 'New Batch' 'Admissions open now'
slide slide6.webp '#EEBF6C' '#1BB75D' 'Current Affairs' 'Daily quiz at 9 pm'

# course <file> <colour> <title>
course() {
    "$im" -size 320x180 "xc:$2" \
        -fill 'rgba(0,0,0,0.15)' -draw 'rectangle 0,130 320,180' \
        -fill 'rgba(255,255,255,0.85)' -draw 'roundrectangle 24,28 92,96 12,12' \
        -fill "$2" -draw 'polygon 48,44 48,80 78,62' \
        -fill white -font "$bold" -pointsize 22 -gravity southwest -annotate +18+14 "$3" \
        -quality 72 "$out/courses/$1"
}
course banking.webp '#0029FF' 'Banking PO'
course ssc.webp '#E88295' 'SSC CGL'
course railway.webp '#58B3C9' 'Railway NTPC'
course civil.webp '#978FE1' 'State Services'

# category <file> <colour> <letter>
category() {
    "$im" -size 128x128 xc:none -fill "$2" -draw 'roundrectangle 4,4 124,124 24,24' \
        -fill white -font "$bold" -pointsize 64 -gravity center -annotate +0+2 "$3" \
        "$out/categories/$1"
}
category banking.png '#0029FF' 'B'
category ssc.png '#E88295' 'S'
category railway.png '#58B3C9' 'R'
category teaching.png '#1BB75D' 'T'
category defence.png '#EEBF6C' 'D'
category state.png '#978FE1' 'P'

# mantra <file> <colour> <initials>
mantra() {
    "$im" -size 400x250 "gradient:$2-white" \
        -fill white -draw 'circle 200,110 200,40' \
        -fill "$2" -font "$bold" -pointsize 56 -gravity north -annotate +0+82 "$3" \
        -quality 72 "$out/mantra/$1"
}
mantra story1.webp '#58B3C9' 'AV'
mantra story2.webp '#E88295' 'RM'

"$im" -size 240x120 xc:'#F5FFC9' -fill '#0029FF' -draw 'roundrectangle 20,20 220,100 14,14' \
    -fill white -font "$bold" -pointsize 28 -gravity center -annotate +0+0 'Help' "$out/help/help.png"
