#!/usr/bin/env bash
# Builds Pelmora, Pagewell, the vault simulator and the demo filler (nothing else), and
# starts Pelmora with one simulated vault attached. The vault's content is kept in
# build/demo/vault.state, so it survives between runs.
# PELMORA_DEMO_BAUD=0 makes the vault answer as fast as it can (default: the real
# line speed, 115200 bit/s, about 23 s per whole read).
# A new vault is filled with a few tabs of demo records under the master password
# "demo-vault-42" (or $PELMORA_DEMO_PASSWORD when set).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
bash "$top/.ci/install-deps"
cmake -S "$top" -B "$build"
# Only the programs started here; the test command builds the tests and benchmarks.
cmake --build "$build" -j"$(nproc)" --target Pelmora Pagewell VaultSimulator VaultDemoFill

demo="$build/demo"
ports="$demo/ports"
state="$demo/vault.state"
serial=VOLDX-DEMO0001
mkdir -p "$ports"

if [ ! -e "$state" ]; then
  # A new vault gets the demo records, saved by Pelmora's own window (offscreen) under
  # the demo master password, with its name and serial number; what the user sets later
  # stays. CTest runs the same fill (label tools).
  if ! bash "$top/tools/fill-demo-vault.sh" "$build/bin" "$state" "${PELMORA_DEMO_PASSWORD:-demo-vault-42}"; then
    echo "run-pelmora: the demo vault could not be filled" >&2
    exit 1
  fi
fi

"$build/bin/VaultSimulator" --state "$state" --ports-dir "$ports" --usb-serial "$serial" \
  --log "$demo/commands.log" --baud "${PELMORA_DEMO_BAUD:-115200}" &
simulator_pid=$!
stop_simulator() {
  kill "$simulator_pid" 2>/dev/null || true
  wait "$simulator_pid" 2>/dev/null || true
}
trap stop_simulator EXIT
for _ in $(seq 100); do
  [ -e "$ports/$serial.port" ] && break
  kill -0 "$simulator_pid" 2>/dev/null || { echo "run-pelmora: the vault simulator did not start" >&2; exit 1; }
  sleep 0.1
done

# The demo keeps its settings in the build tree, apart from the user's own store: its
# first run shows the terms page, as a newcomer's does.
export XDG_CONFIG_HOME="$demo/config"

PELMORA_SIMULATED_PORTS_DIR="$ports" "$build/bin/Pelmora" "$@"
