#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/tidy.sh [BUILD_DIR]: runs clang-tidy with the checks of .clang-tidy over every source
# file of src/, with the compile commands of BUILD_DIR (default build/), two at a time. Fails on
# any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
"$tidy" -p "$build" -quiet -j 2 -extra-arg=-Wno-unknown-warning-option "^$PWD/src/" > "$build/clang-tidy.log" 2>&1 || true
if grep -E "(warning|error):" "$build/clang-tidy.log"; then
  echo "clang-tidy found the faults above (full output: $build/clang-tidy.log)" >&2
  exit 1
fi
