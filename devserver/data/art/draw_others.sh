#!/bin/sh
# Draws the stand-in's profile pictures and centre pictures into ../static/images/profiles and
# ../static/images/centers. Run by hand after changing a picture; the stand-in serves the committed
# files. Needs ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../static/images"
fonts="$here/../../../app/assets/fonts"
bold="$fonts/Montserrat-Bold.ttf"
regular="$fonts/Montserrat-Medium.ttf"
im=/usr/bin/convert
mkdir -p "$out/profiles" "$out/centers"

# profile <file> <colour from> <colour to> <initials>: a square portrait, a head and shoulders
# behind the initials (the client rounds it into a circle).
profile() {
    "$im" -size 240x240 "gradient:$2-$3" \
        -fill 'rgba(255,255,255,0.30)' -draw 'circle 120,96 120,52' -draw 'ellipse 120,240 84,70 180,360' \
        -fill white -font "$bold" -pointsize 64 -gravity center -annotate +0+0 "$4" \
        "$out/profiles/$1"
}
profile asha.png '#0029FF' '#58B3C9' 'AV'
profile rohan.png '#E88295' '#EEBF6C' 'RM'
profile priya.png '#1BB75D' '#58B3C9' 'PN'
profile kabir.png '#978FE1' '#E88295' 'KS'

# centre <file> <colour> <name>: a building under the sky, twice as wide as high.
centre() {
    "$im" -size 480x240 "gradient:#DFF3F8-$2" \
        -fill 'rgba(255,255,255,0.85)' -draw 'rectangle 150,70 330,200' \
        -fill "$2" -draw 'polygon 140,72 240,28 340,72' \
        -fill 'rgba(0,0,0,0.25)' -draw 'rectangle 172,96 204,124' -draw 'rectangle 224,96 256,124' \
        -draw 'rectangle 276,96 308,124' -draw 'rectangle 220,150 260,200' \
        -fill '#3E8E5A' -draw 'rectangle 0,200 480,240' \
        -fill white -font "$bold" -pointsize 22 -gravity south -annotate +0+8 "$3" \
        "$out/centers/$1"
}
centre jaipur.png '#E88295' 'Jaipur'
centre pune.png '#0029FF' 'Pune'
centre opening.png '#EEBF6C' 'Opening soon'
centre kochi.png '#1BB75D' 'Kochi'

# A classroom picture for a centre's description.
"$im" -size 320x160 xc:'#F5FFC9' \
    -fill '#3E8E5A' -draw 'roundrectangle 40,20 280,100 8,8' \
    -fill white -font "$regular" -pointsize 18 -gravity north -annotate +0+48 'Classroom' \
    -fill '#978FE1' -draw 'rectangle 60,120 100,150' -draw 'rectangle 140,120 180,150' -draw 'rectangle 220,120 260,150' \
    "$out/centers/classroom.png"
