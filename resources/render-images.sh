#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the committed PNG files from their SVG sources. Run it after editing an SVG; the build
# itself uses the committed PNGs and needs no converter. Needs librsvg2-bin, fonts-dejavu-core and
# fonts-ipafont-gothic.
set -euo pipefail
cd "$(dirname "$0")"

for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" icons/yosmera.svg -o "icons/hicolor/${size}x${size}/apps/yosmera.png"
done
# The notification area's states: the stopped icon, and the failure mark laid over either icon.
for size in 16 22 24 32 48 64; do
  rsvg-convert -w "$size" -h "$size" icons/yosmera-stopped.svg -o "icons/tray/yosmera-stopped-$size.png"
  rsvg-convert -w "$size" -h "$size" icons/emblem-failed.svg -o "icons/tray/emblem-failed-$size.png"
done
rsvg-convert -w 496 -h 224 panel.svg -o panel.png
rsvg-convert -w 992 -h 448 panel.svg -o panel@2x.png  # for displays scaled by 2
