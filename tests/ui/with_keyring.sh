#!/bin/sh
# Runs a command in a private D-Bus session whose GNOME Keyring is unlocked with a test password,
# in a temporary home, so that no keyring of the user is ever touched.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
dbus-run-session -- sh -c \
  'printf %s test-unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null; "$@"' \
  keyring-session "$@"
