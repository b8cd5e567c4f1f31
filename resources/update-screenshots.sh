#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# resources/update-screenshots.sh [BUILD_DIR]: takes the screenshots the metainfo shows (the panel,
# the quick display, the notice settings) with the desktop end-to-end test under Xvfb, from a
# build with the tests (default build/), and copies them into resources/screenshots/. Run it after
# changing one of these windows and commit the PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ctest --test-dir "$build" -R '^e2e_desktop$' --output-on-failure
taken=$build/screenshots/desktop
mkdir -p resources/screenshots
cp "$taken/5-panel-file.png" resources/screenshots/panel.png
cp "$taken/2-quick-display.png" resources/screenshots/quick-display.png
cp "$taken/7-notice-settings.png" resources/screenshots/notice-settings.png
