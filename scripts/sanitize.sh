#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (GCC) and run.
#   scripts/sanitize.sh [BUILD_DIR] [JOBS]      (defaults: build-asan, every core)
# A finding stops the test that made it, so it fails. Leaks inside the system's own libraries (libdbus
# through SDL) are suppressed in tests/lsan.supp; ours are not.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
jobs=${2:-$(nproc)}
# Warnings are the plain build's to fail on (make test); other compilers and sanitizers warn differently.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_SANITIZE=address,undefined -DKESTRUNE_WERROR=OFF ${CMAKE_FLAGS:-}
fi
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
# Mesa unloads its GL driver when the last window closes, and what the driver still pointed at would then
# read as leaked (with no stack to name it). Loaded from the start, the driver stays, and so do its pointers.
driver=$(find /usr/lib -path '*/dri/swrast_dri.so' 2>/dev/null | head -n 1)
if [ -n "$driver" ]; then
  export LD_PRELOAD=$driver
  ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
exec scripts/ctest.sh "$build" "$jobs"
