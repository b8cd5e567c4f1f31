#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the programs (no tests), and starts the desktop program. It
# lives in the notification area; its icon's menu ends it (Ctrl+C does too, saving the send state).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DBUILD_TESTING=OFF
exec build/bin/yosmera "$@"
