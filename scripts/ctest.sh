#!/usr/bin/env bash
# Runs the test suites; without a display they run under a virtual X server (Xvfb with Mesa), so that the
# windowed tests and screenshots run too.
set -euo pipefail
build=${1:-build}
jobs=${2:-$(nproc)}
cd "$build"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$jobs" --timeout 600
fi
exec ctest --output-on-failure -j "$jobs" --timeout 600
