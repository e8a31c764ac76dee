#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (GCC) and run.
#   scripts/sanitize.sh [BUILD_DIR] [JOBS]      (defaults: build-asan, every core)
# A finding stops the test that made it, so it fails. Leaks inside the system's own libraries (libdbus,
# fontconfig, Mesa, ... reached through SDL and OpenAL) are suppressed in tests/lsan.supp; ours are not.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${2:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_SANITIZE=address,undefined ${CMAKE_FLAGS:-}
fi
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
exec scripts/ctest.sh "$build" "$jobs"
