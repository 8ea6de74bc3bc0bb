#!/bin/sh
# Runs a test program as a desktop with assistive technology switched on runs it: on a
# private Xvfb server (the runner of the x11 tests), in a private session bus whose
# accessibility bus is started first, with Qt's accessibility on. Everything goes with
# the test program.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# The session bus starts the accessibility bus on the first request for its address.
exec "$here/../x11/run-on-private-display.sh" dbus-run-session -- sh -c \
  'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && exec "$@"' sh "$@"
