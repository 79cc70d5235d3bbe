#!/usr/bin/env bash
# Regenerates the program's icon set: assets/simge/nuvelo_<size>.png (the window icon on every
# system) and app_icon.ico (icon 101 of nuvelo.exe, the same seven sizes), from one drawn 256 px
# master: a rounded square in the brand's dark blue with a white "N". Needs ImageMagick.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
simgeler="../../../assets/simge"
mkdir -p "$simgeler"
gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT
convert -size 256x256 xc:none -fill '#1F3A5F' -draw 'roundrectangle 8,8 247,247 44,44' \
  -fill '#F2A900' -draw 'rectangle 56,196 200,208' \
  -fill white -font DejaVu-Sans-Bold -pointsize 176 -gravity center -annotate +0-8 'N' "$gecici/simge.png"
parcalar=()
for boyut in 256 48 40 32 24 20 16; do
  convert "$gecici/simge.png" -resize "${boyut}x${boyut}" -depth 8 -strip "PNG32:$simgeler/nuvelo_$boyut.png"
  parcalar+=("$simgeler/nuvelo_$boyut.png")
done
convert "${parcalar[@]}" app_icon.ico
