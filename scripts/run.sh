#!/usr/bin/env bash
# Installs what is missing, builds the programs (no tests), and starts the program. Until the
# windowed program exists, this is the notification controller without windows (stop it with
# Ctrl+C; the send state is saved).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DBUILD_TESTING=OFF
exec build/bin/yosmera-headless "$@"
