#!/usr/bin/env bash
# Regenerates app_icon.ico (seven sizes) from a drawn 256 px master: a rounded square in the
# brand's dark blue with a white "N". Needs ImageMagick.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
gecici="$(mktemp -d)"
trap 'rm -rf "$gecici"' EXIT
convert -size 256x256 xc:none -fill '#1F3A5F' -draw 'roundrectangle 8,8 247,247 44,44' \
  -fill '#F2A900' -draw 'rectangle 56,196 200,208' \
  -fill white -font DejaVu-Sans-Bold -pointsize 176 -gravity center -annotate +0-8 'N' "$gecici/simge.png"
convert "$gecici/simge.png" -depth 8 -define icon:auto-resize=256,48,40,32,24,20,16 app_icon.ico
