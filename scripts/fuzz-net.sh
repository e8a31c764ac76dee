#!/usr/bin/env bash
# Builds the networked battle's fuzz target with clang and libFuzzer (build-fuzz/, everything with
# AddressSanitizer and UndefinedBehaviorSanitizer, the multiplayer code also with coverage for libFuzzer) and runs it over a copy of its seed corpus (tests/fuzz/net/corpus).
#   scripts/fuzz-net.sh [SECONDS] [libFuzzer options...]   default 30 s; 0 runs until stopped
# Environment: FUZZ_BUILD_DIR (default build-fuzz), JOBS (default: every core). A crash leaves its input
# in the build folder (build-fuzz/crash-*) and makes the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
[ $# -gt 0 ] && shift
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${JOBS:-$(nproc)}

if ! command -v clang++ >/dev/null; then
  echo "fuzz-net: clang++ is needed (scripts/deps.sh test installs it)" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKESTRUNE_FUZZ=ON -DBUILD_TESTING=OFF -DKESTRUNE_WERROR=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    ${CMAKE_FLAGS:-} >/dev/null
fi
cmake --build "$build" -j "$jobs" --target fuzz_net

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/tests/fuzz/net/corpus/* "$corpus"/
export ALSOFT_DRIVERS=null
# Stack traces of every allocation cost more than the fuzzing itself; a crash still has its own.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
exec "$build/tests/fuzz/net/fuzz_net" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/" "$@"
