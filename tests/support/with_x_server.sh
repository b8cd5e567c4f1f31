#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# with_x_server.sh COMMAND...: runs COMMAND with DISPLAY set to an Xvfb of its own, ended with it.
# Xvfb picks the free display itself and writes its number when it is ready, so tests that run side
# by side never take the same display (as two `xvfb-run -a` can).
set -eu
state=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$state/display" >"$state/xvfb.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || :; rm -rf "$state"' EXIT
tries=0
until [ -s "$state/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 100 ]; then
    echo "Xvfb did not start:" >&2
    cat "$state/xvfb.log" >&2
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$state/display")"
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
