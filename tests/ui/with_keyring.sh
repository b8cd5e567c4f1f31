#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a private D-Bus session whose GNOME Keyring is unlocked with a test password,
# in a temporary home, so that no keyring of the user is ever touched. The keyring daemon outlives
# its session bus, so the session ends it: the one daemon whose home is this temporary one.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
dbus-run-session -- sh -c '
  printf %s test-unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  status=0
  "$@" || status=$?
  for process in /proc/[0-9]*; do
    [ "$(cat "$process/comm" 2>/dev/null)" = gnome-keyring-d ] || continue
    if grep -qxz "HOME=$HOME" "$process/environ" 2>/dev/null; then kill "${process#/proc/}"; fi
  done
  exit "$status"' keyring-session "$@"
