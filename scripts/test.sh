#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything (tests, benchmarks, fuzz corpus replays) with warnings
# as errors, builds the programs once more as a Release build with warnings as errors (the
# optimiser warns about more), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DBUILD_TESTING=ON -DYOSMERA_BENCH=ON -DYOSMERA_FUZZ_REPLAY=ON -DYOSMERA_WERROR=ON
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DYOSMERA_WERROR=ON
ctest --test-dir build --output-on-failure -j2 --timeout 300
