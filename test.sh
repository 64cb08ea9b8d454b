#!/usr/bin/env bash
# Builds Thornvale with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build_dir=${THORNVALE_TEST_BUILD_DIR:-build/test}
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHORNVALE_SANITIZE=ON -DTHORNVALE_TESTS=ON \
  -DTHORNVALE_BENCH=ON >/dev/null
cmake --build "$build_dir" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leaks of system libraries (scripts/lsan-suppressions.txt); what the caller sets comes after and wins.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" "$@"
