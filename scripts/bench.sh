#!/usr/bin/env bash
# Runs every benchmark program of a build folder.
set -euo pipefail
build=${1:-build}
found=0
for b in "$build"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$b" --benchmark_min_time=0.2  # the render benchmark needs a window
  else
    "$b" --benchmark_min_time=0.2
  fi
done
[ $found -eq 1 ] || echo "No benchmark programs in $build/bench (is libbenchmark-dev installed?)"
