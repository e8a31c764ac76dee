#!/usr/bin/env bash
# Starts the game: windowed when a display is available, otherwise headless for a few simulated seconds.
set -euo pipefail
bin=$1; shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "No display found: running headless for 10 simulated seconds (log below)."
exec "$bin" --headless --seconds 10 "$@"
