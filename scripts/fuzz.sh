#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a time budget.
#   scripts/fuzz.sh [SECONDS] [NAME...]     (defaults: 30 s each, every fuzz_* target of the build)
# A target fuzz_NAME starts from the seed corpus tests/fuzz/NAME/corpus (copied, so the seeds stay as
# committed). BUILD_DIR (default build-fuzz) and JOBS can be set. Any crash, leak, timeout or sanitizer
# finding fails the run; the input that caused it is kept in BUILD_DIR/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
build=${BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc)}

# Warnings are the plain build's to fail on (make test); other compilers and sanitizers warn differently.
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUNE_FUZZ=ON \
    -DKESTRUNE_SANITIZE=address,undefined -DKESTRUNE_WERROR=OFF ${CMAKE_FLAGS:-}
fi
cmake --build "$build" -j "$jobs" --target fuzzers

if [ $# -gt 0 ]; then
  targets=()
  for name in "$@"; do targets+=("$(find "$build" -type f -name "fuzz_$name" -perm -u+x | head -n 1)"); done
else
  mapfile -t targets < <(find "$build" -type f -name 'fuzz_*' -perm -u+x | sort)
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no fuzz_* targets in $build" >&2; exit 1; }

findings="$build/fuzz-findings"
mkdir -p "$findings"
failed=0
for target in "${targets[@]}"; do
  [ -x "$target" ] || { echo "fuzz: no such target: $target" >&2; failed=1; continue; }
  name=$(basename "$target"); name=${name#fuzz_}
  corpus=$(mktemp -d)
  [ -d "tests/fuzz/$name/corpus" ] && cp -r "tests/fuzz/$name/corpus/." "$corpus/"
  echo "fuzz: $name for ${seconds}s"
  if ! "$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" > "$findings/$name.log" 2>&1; then
    echo "fuzz: $name FAILED; the end of its log:" >&2
    tail -n 60 "$findings/$name.log" >&2
    failed=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$findings/$name.log" | tr '\n' ' '; echo
  fi
  rm -rf "$corpus"
done
exit $failed
