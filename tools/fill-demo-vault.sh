#!/usr/bin/env bash
# Makes a new simulated vault holding the demo records under a master password: starts
# the simulator unpaced on a new state file, lets VaultDemoFill save the records through
# Pelmora's own window (offscreen) and stops the simulator. The state file is removed
# again when the fill fails, so that no blank vault is left behind.
#
#     bash tools/fill-demo-vault.sh <programs directory> <new state file> <master password>
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: fill-demo-vault.sh <programs directory> <new state file> <master password>" >&2; exit 2; }
programs=$1
state=$2
password=$3
[ ! -e "$state" ] || { echo "fill-demo-vault: $state exists already" >&2; exit 1; }

# A ports directory of its own: no other simulated vault can be the one filled.
ports=$(mktemp -d)
serial=VOLDX-DEMO0001
"$programs/VaultSimulator" --state "$state" --ports-dir "$ports" --usb-serial "$serial" \
  --name "Demo vault" --serial-number "DEMO-0001" --baud 0 &
simulator_pid=$!
is_filled=0
finish() {
  kill "$simulator_pid" 2>/dev/null || true
  wait "$simulator_pid" 2>/dev/null || true
  rm -rf "$ports"
  [ "$is_filled" -eq 1 ] || rm -f "$state"
}
trap finish EXIT

for _ in $(seq 100); do
  [ -e "$ports/$serial.port" ] && break
  kill -0 "$simulator_pid" 2>/dev/null || { echo "fill-demo-vault: the vault simulator did not start" >&2; exit 1; }
  sleep 0.1
done
[ -e "$ports/$serial.port" ] || { echo "fill-demo-vault: the vault simulator registered no port" >&2; exit 1; }

PELMORA_SIMULATED_PORTS_DIR="$ports" "$programs/VaultDemoFill" "$password"
is_filled=1
