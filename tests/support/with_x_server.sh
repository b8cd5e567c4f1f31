#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# with_x_server.sh COMMAND...: runs COMMAND with DISPLAY set to an Xvfb of its own, ended with it.
# Each number from :10 on is tried until an Xvfb starts on it: a server that already listens there
# makes the new one end at once. (Xvfb choosing a number itself, with -displayfd alone, claims it
# without a lock, so two servers started side by side could both take :0, and the one ended first
# took the other's socket file with it.) -displayfd still says when the server is ready.
set -eu
state=$(mktemp -d)
server=
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || :; }; rm -rf "$state"' EXIT
number=10
while :; do
  : >"$state/display"
  Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$state/display" >"$state/xvfb.log" 2>&1 &
  server=$!
  tries=0
  while [ ! -s "$state/display" ] && kill -0 "$server" 2>/dev/null && [ "$tries" -lt 100 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  [ ! -s "$state/display" ] || break
  kill "$server" 2>/dev/null || :
  wait "$server" 2>/dev/null || :
  server=
  number=$((number + 1))
  if [ "$number" -ge 100 ]; then
    echo "Xvfb did not start on any display from :10 to :99; the last one said:" >&2
    cat "$state/xvfb.log" >&2
    exit 1
  fi
done
DISPLAY=":$number"
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
