#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/package.sh [DIR]: installs what is missing, builds the Debian package
# yosmera_<version>_amd64.deb of the working tree (committed or not) into DIR (default build-deb/)
# and prints DIR on its last line. The package is a Release build with warnings as errors and the
# distribution's hardening flags. The copy of the sources in DIR/yosmera keeps its build folder
# between runs, so a second run builds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
out=$(realpath -m "${1:-build-deb}")
stage=$out/yosmera
mkdir -p "$stage"

# A fresh copy of the sources beside dh's build folder (obj-*). The files keep their times, so
# ninja sees what changed since the last run.
find "$stage" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
git ls-files -z --cached --others --exclude-standard \
  | tar --create --null --files-from=- --ignore-failed-read --file=- \
  | tar --extract --file=- --directory="$stage"
cmake -DCHANGELOG="$stage/CHANGELOG.md" -DCONTROL="$stage/debian/control" \
      -DOUTPUT="$stage/debian/changelog" -P cmake/DebianChangelog.cmake

rm -f "$out"/*.deb "$out"/*.ddeb "$out"/*.buildinfo "$out"/*.changes
# -nc keeps the build folder; -us -uc: nothing to sign for a local build. Two jobs at most.
(cd "$stage" && DEB_BUILD_OPTIONS="parallel=2 ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -nc -us -uc)
echo "$out"
