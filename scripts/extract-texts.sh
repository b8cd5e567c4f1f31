#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/extract-texts.sh [OUT]: collects every text marked with UiText(...) in src/ into a
# translation template (default build/yosmera.pot), the start of a later translation.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/yosmera.pot}
mkdir -p "$(dirname "$out")"
version=$(sed -n 's/^project(Yosmera VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword --keyword=UiText --sort-by-file \
    --package-name=Yosmera --package-version="$version" --output="$out"
