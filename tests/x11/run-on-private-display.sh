#!/bin/sh
# Runs a test program on a private Xvfb server. The server picks a free display number
# itself (-displayfd), so that servers started at the same time never race for one, and
# it goes with the test program.
set -eu
# Under AddressSanitizer, what the X11 libraries do is not ours to report.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$(cd "$(dirname "$0")" && pwd)/asan-suppressions.txt"
  export ASAN_OPTIONS
fi
directory=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$directory"' EXIT
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$directory/display" 2>"$directory/server.log" &
server=$!
tries=0
until [ -s "$directory/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$directory/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$directory/display")
export DISPLAY
unset XAUTHORITY
status=0
"$@" || status=$?
exit "$status"
