#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything (tests, benchmarks, fuzz corpus replays) with warnings
# as errors, builds the Debian package (the programs once more as a Release build with warnings as
# errors and the distribution's hardening flags: the optimiser warns about more), and runs every
# test, the package's among them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DBUILD_TESTING=ON -DYOSMERA_BENCH=ON -DYOSMERA_FUZZ_REPLAY=ON -DYOSMERA_WERROR=ON \
  -DYOSMERA_PACKAGE_DIR="$PWD/build-deb"
scripts/package.sh build-deb
ctest --test-dir build --output-on-failure -j2 --timeout 300
