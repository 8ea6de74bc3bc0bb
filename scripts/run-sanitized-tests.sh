#!/usr/bin/env bash
# Builds every program and test again with clang-14 under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-sanitized/ beside the plain build, and runs the
# whole suite there. Any finding (memory error, undefined behaviour, leak) ends its
# test with a non-zero status, so the run fails. PELMORA_BUILD_JOBS caps the build jobs.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/.ci/install-deps"
jobs=${PELMORA_BUILD_JOBS:-$(nproc)}
build="$top/build-sanitized"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Line tables are enough for the reports and keep the build short.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers"
cmake --build "$build" -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan-suppressions.txt"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
