#!/usr/bin/env bash
# Renders the application icon (ui/pictures/kestrum.svg) into app/kestrum.ico
# for the Windows build, at the sizes Windows asks for. Needs ImageMagick.
# The .ico is checked in, so a build needs no drawing tools; run this again
# after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
convert -background none -density 384 ui/pictures/kestrum.svg \
  -define icon:auto-resize=256,64,48,32,24,16 app/kestrum.ico
echo "app/kestrum.ico"
