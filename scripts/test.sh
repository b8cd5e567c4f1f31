#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the format, builds everything (tests, benchmarks, fuzz corpus
# replays) with warnings as errors under AddressSanitizer and UndefinedBehaviorSanitizer, builds
# the Debian package (the programs once more as an optimised build with warnings as errors and the
# distribution's hardening flags), and runs every test under the sanitizers, the package's among
# them, with clang-tidy beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh build -DBUILD_TESTING=ON -DYOSMERA_BENCH=ON -DYOSMERA_FUZZ_REPLAY=ON -DYOSMERA_WERROR=ON \
  -DYOSMERA_SANITIZE=ON -DYOSMERA_PACKAGE_DIR="$PWD/build-deb"
# The tests install the package itself; its debug-symbol package is not built here.
DEB_BUILD_OPTIONS=noddebs scripts/package.sh build-deb
# clang-tidy runs beside the tests, which spend most of their time waiting on real processes.
scripts/tidy.sh build &
tidy=$!
# Every process of the tests stops at the first fault the sanitizers find; leaks in the toolkit's
# own start-up that the program cannot free are listed in tests/sanitizer-suppressions.
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1:intercept_strndup=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer-suppressions"
tests=0
ctest --test-dir build --output-on-failure -j2 --timeout 300 || tests=$?
wait "$tidy"
exit "$tests"
