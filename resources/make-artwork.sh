#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's artwork: the splash picture, the window icon in the
# sizes desktops ask for (and as a Windows icon), and the About picture.
# Needs ImageMagick; the results are committed, so this runs only when the
# artwork changes.
set -eu
cd "$(dirname "$0")"
IM=/usr/bin/convert
FONT=DejaVu-Sans-Bold

# The icon: an old desk telephone on a rounded amber tile. icon.svg draws the
# same shapes by hand for desktops that scale it: change both together.
$IM -size 256x256 xc:none \
    -fill '#E8A33A' -stroke '#8A5212' -strokewidth 6 -draw 'roundrectangle 10,10 246,246 40,40' \
    -fill '#2E2A26' -stroke none \
    -draw 'roundrectangle 44,70 212,112 20,20' \
    -draw 'polygon 84,112 172,112 196,206 60,206' \
    -fill '#E8A33A' -draw 'circle 128,160 128,132' \
    -fill '#2E2A26' -draw 'circle 128,160 128,150' \
    icon-256.png
for size in 16 24 32 48 64 128; do
    $IM icon-256.png -resize ${size}x${size} icon-$size.png
done
cp icon-256.png icon.png
# The Windows icon of the program and its installer, with every size in it.
$IM icon-16.png icon-24.png icon-32.png icon-48.png icon-64.png icon-256.png icon.ico

# The splash: a warm gradient, the name, and the telephone.
$IM -size 432x216 gradient:'#FFF3C8'-'#E8A33A' \
    \( icon-256.png -resize 150x150 \) -geometry +262+33 -composite \
    -font $FONT -fill '#5A2E0A' -pointsize 44 -annotate +24+100 'Orlavin' \
    -font DejaVu-Sans -pointsize 15 -annotate +26+130 'your telephone directory' \
    -pointsize 11 -fill '#7A4A1A' -annotate +26+196 'Press a key or click to begin' \
    -quality 90 splash.jpg

# The About picture: a card index with a telephone on it.
$IM -size 94x109 xc:'#C0C0C0' \
    -fill '#FFFFF0' -stroke '#606060' -draw 'rectangle 8,30 86,100' \
    -stroke '#B0B0D0' -draw 'line 14,50 80,50' -draw 'line 14,64 80,64' -draw 'line 14,78 80,78' \
    \( icon-256.png -resize 52x52 \) -geometry +21+2 -composite \
    about.gif
