#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz as libFuzzer programs (clang-14, in build-fuzz/)
# and runs each for a while, at most three at a time, from its seed corpus (the slow
# inputs of tests/fuzz/regression/ are left to the replay tests); new inputs go to
# build-fuzz/found/, crashing ones to build-fuzz/crashes/ (add them to the target's
# corpus with the fix).
#
#     bash scripts/run-fuzzers.sh [seconds per target, default 600] [target names...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/.ci/install-deps"
seconds=${1:-600}
shift || true
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DPELMORA_FUZZ=ON
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$top"/tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi
cmake --build "$build" -j4 --target "${targets[@]/#/fuzz_}"

export HOME="$build/home" XDG_CONFIG_HOME="$build/home/config" QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$top/scripts/lsan-suppressions.txt"
mkdir -p "$HOME" "$build/crashes"
# The image targets take a whole memory behind their leading bytes; without -max_len,
# libFuzzer keeps new inputs no longer than the longest seed (or 4096 bytes), far from
# the payload capacity, the end of the parse window and the largest tab counts. Port
# files go past the 4096 bytes that a description may hold; CSV inputs grow to whole
# files of many records; request lines go well past the 64 KiB cap of one line, by
# several lines. 0 leaves the choice to libFuzzer.
max_len() {
  case $1 in
    MemoryImage | DecryptedContent) echo $((1 + 131072)) ;;
    Decryption) echo $((2 + 31 + 131072)) ;;
    PortFile) echo 8192 ;;
    CsvParser) echo 65536 ;;
    RequestLines) echo $((1 + 4 * 65536)) ;;
    *) echo 0 ;;
  esac
}
# libFuzzer lets inputs grow towards -max_len only by steps (-len_control, 100 by
# default): in five minutes CSV inputs stayed under 250 bytes. CSV reading is quick, so
# its inputs may take the whole length from the start; so may request lines.
len_control() {
  case $1 in
    CsvParser | RequestLines) echo 0 ;;
    *) echo 100 ;;
  esac
}
# tests/fuzz/dictionaries/<Name>.dict, where there is one, gives the fuzzer the words
# that its input format gives a meaning to (for CSV the known column titles), which
# mutations alone would seldom spell.
dictionary_option() {
  local dictionary="tests/fuzz/dictionaries/$1.dict"
  if [ -f "$dictionary" ]; then
    echo "-dict=$dictionary"
  fi
}
# Run from the top folder with the corpus folders relative to it, as by hand: a target
# must leave the working directory as it found it between inputs.
cd "$top"
run_target() {
  local name=$1
  mkdir -p "build-fuzz/found/$name"
  # Leaks are left to the sanitized suite: the window's caches make nearly every input
  # look like a leak to libFuzzer, whose heap scan after each one costs more than the input.
  # shellcheck disable=SC2046
  "$build/bin/fuzz_$name" -max_total_time="$seconds" -max_len="$(max_len "$name")" -len_control="$(len_control "$name")" -rss_limit_mb=4096 -timeout=60 -detect_leaks=0 \
    $(dictionary_option "$name") -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
    "build-fuzz/found/$name" "tests/fuzz/corpus/$name" > "$build/$name.log" 2>&1
}
status=0
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ $running -ge 3 ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for name in "${targets[@]}"; do
  # The runs, and the coverage (cov: edges, ft: features) of libFuzzer's last status line.
  runs=$(grep -E '^stat::number_of_executed_units' "$build/$name.log" | grep -oE '[0-9]+$' || echo '?')
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$build/$name.log" | tail -n 1 || true)
  echo "$name: runs $runs, ${coverage:-no coverage line, see its log}"
done
exit $status
