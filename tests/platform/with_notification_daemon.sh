#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a private D-Bus session whose notification service is a real dunst on the
# caller's display, in a temporary home, so that no settings or notices of the user are touched.
# With --no-daemon the session has no notification service at all.
set -eu
daemon=yes
if [ "${1:-}" = --no-daemon ]; then daemon=no; shift; fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
export NOTIFICATION_DAEMON="$daemon"
dbus-run-session -- sh -c '
  if [ "$NOTIFICATION_DAEMON" = yes ]; then
    dunst -config /dev/null >"$HOME/dunst.log" 2>&1 &
    pid=$!
    gdbus wait --session --timeout 10 org.freedesktop.Notifications
  fi
  status=0
  "$@" || status=$?
  if [ "$NOTIFICATION_DAEMON" = yes ]; then kill "$pid"; fi
  exit "$status"' notification-session "$@"
