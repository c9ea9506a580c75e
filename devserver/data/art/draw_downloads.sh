#!/bin/sh
# Draws the stand-in's free-download category tiles and alert pictures into ../static/images
# (downloads/ and alerts/). Run by hand after changing a picture; the stand-in serves the committed
# files. Needs ImageMagick.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../static/images"
fonts="$here/../../../app/assets/fonts"
bold="$fonts/Montserrat-Bold.ttf"
regular="$fonts/Montserrat-Medium.ttf"
im=/usr/bin/convert
mkdir -p "$out/downloads" "$out/alerts"

# tile <file> <colour> <label>: a category picture, a sheet of paper with a folded corner.
tile() {
    "$im" -size 128x128 xc:none -fill "$2" -draw 'roundrectangle 4,4 124,124 20,20' \
        -fill white -draw 'polygon 34,22 78,22 96,40 96,106 34,106' \
        -fill 'rgba(0,0,0,0.18)' -draw 'polygon 78,22 78,40 96,40' \
        -fill "$2" -draw 'rectangle 44,52 86,56' -draw 'rectangle 44,64 86,68' -draw 'rectangle 44,76 72,80' \
        -fill white -font "$bold" -pointsize 18 -gravity south -annotate +0+2 "$3" \
        "$out/downloads/$1"
}
tile banking.png '#0029FF' 'BANK'
tile quant.png '#E88295' 'QUANT'
tile reasoning.png '#58B3C9' 'LOGIC'
tile english.png '#978FE1' 'ENG'
tile studies.png '#1BB75D' 'GS'
tile papers.png '#EEBF6C' 'PAPERS'
tile affairs.png '#F06543' 'NEWS'

# banner <file> <colour from> <colour to> <headline> <line>: an alert picture.
banner() {
    "$im" -size 640x320 "gradient:$2-$3" \
        -fill 'rgba(255,255,255,0.20)' -draw 'circle 560,70 640,70' -draw 'circle 70,300 130,300' \
        -fill white -draw 'roundrectangle 40,40 120,120 14,14' \
        -fill "$2" -font "$bold" -pointsize 54 -gravity northwest -annotate +62+46 '!' \
        -fill white -font "$bold" -pointsize 40 -gravity west -annotate +40+30 "$4" \
        -font "$regular" -pointsize 22 -annotate +42+84 "$5" \
        "$out/alerts/$1"
}
banner bank_jobs.png '#0029FF' '#62CFF4' 'Bank Jobs' 'Clerks and officers wanted'
banner railway.png '#58B3C9' '#978FE1' 'Railway' 'Openings across zones'
banner state_jobs.png '#1BB75D' '#58B3C9' 'State Jobs' 'Police and revenue posts'
banner bank_exams.png '#E88295' '#EEBF6C' 'Bank Exams' 'Dates and admit cards'
banner ssc_exams.png '#978FE1' '#E88295' 'SSC Exams' 'Calendar and answer keys'
banner weekend_batch.png '#EEBF6C' '#1BB75D' 'Weekend Batch' 'Saturdays and Sundays'
banner online_batch.png '#0029FF' '#978FE1' 'Online Batch' 'Live every weekday evening'
