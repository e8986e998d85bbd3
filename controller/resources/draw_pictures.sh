#!/usr/bin/env bash
# Draws the controller's pictures with ImageMagick: the about window's
# picture (640 by 256, JPEG) and the program and tray icons. The results are
# kept in the repository beside this script; run it again after a change.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

serif=DejaVu-Serif-Bold
sans=DejaVu-Sans

# About picture. The right-hand part stays dark and quiet: the window's
# white labels are written over it. The gold band along the bottom edge
# fills whole 8-pixel rows, so it survives the compression unchanged.
convert -size 640x256 gradient:'#1b2a4a'-'#0b1020' \
  \( -size 800x560 radial-gradient:'#3b4f8c'-none -geometry -280-210 \) -composite \
  -fill '#00000066' -draw 'roundrectangle 256,16 630,240 10,10' \
  -stroke '#c9d6ff55' -strokewidth 2 -fill '#2a3d6e88' -draw 'roundrectangle 30,22 200,112 6,6' \
  -stroke none -fill '#d8a23a' -draw 'roundrectangle 31,23 199,40 5,5' \
  -stroke '#c9d6ff55' -strokewidth 2 -fill '#33508a99' -draw 'roundrectangle 62,44 236,134 6,6' \
  -stroke none -fill '#e6b84f' -draw 'roundrectangle 63,45 235,62 5,5' \
  -fill '#1b2a4a' -draw 'circle 222,53 226,53' -draw 'circle 210,53 214,53' -draw 'circle 198,53 202,53' \
  -font "$serif" -pointsize 46 -fill '#ffffff' -stroke '#0b1020' -strokewidth 1 -annotate +28+122 'Aurivo' \
  -stroke none -font "$sans" -pointsize 11 -fill '#c9d6ff' -annotate +30+140 'window frames from themes' \
  -fill '#d8a23a' -draw 'rectangle 0,248 639,255' \
  -strip -quality 92 -sampling-factor 1x1 about.jpg

# Icons: a small window with a gold title bar, at the sizes the system asks for.
icon() {
  local size=$1 out=$2
  local r=$((size / 8)) bar=$((size * 5 / 16)) m=$((size / 16))
  convert -size "${size}x${size}" xc:none \
    -fill '#1b2a4a' -stroke '#c9d6ff' -strokewidth 1 \
    -draw "roundrectangle $m,$m $((size - 1 - m)),$((size - 1 - m)) $r,$r" \
    -stroke none -fill '#d8a23a' -draw "roundrectangle $((m + 1)),$((m + 1)) $((size - 2 - m)),$((m + bar)) $r,$r" \
    -fill '#3b4f8c' -draw "rectangle $((m + 2)),$((m + bar + 2)) $((size - 3 - m)),$((size - 3 - m))" \
    "$out"
}
for s in 16 32 48; do icon "$s" "$tmp/icon-$s.png"; done
convert "$tmp/icon-16.png" "$tmp/icon-32.png" "$tmp/icon-48.png" aurivoctl.ico
convert "$tmp/icon-16.png" "$tmp/icon-32.png" tray.ico
