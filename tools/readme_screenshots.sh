#!/usr/bin/env bash
# Makes the pictures at the top of the README with the game's own --screenshot, from a build:
#   tools/readme_screenshots.sh [BUILD_DIR]        (default build/; needs xvfb-run without a display)
# A late level's horde against a mixed army bought by tools/screenshots/readme.jsonl: the deployment
# just before "Play" and the battle under way. The window runs on the real clock, so the frame that is
# saved is found from the frame rate of a first, short run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
mkdir -p "$out"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$build"; fi
game() {
  "$build/kestrune" --scene Game --seed 7 --prefs-memory --pref LEVEL=28 --pref PLAYER_COLOR=1 \
    --pref PLAYER_COLOR_SET=1 --pref TUTORIAL_FINISHEDA=1 --input "$root/tools/screenshots/readme.jsonl" "$@"
}
report=$(mktemp)
trap 'rm -f "$report"' EXIT
game --seconds 6 --report "$report" >/dev/null
fps=$(python3 -c "import json,sys; r=json.load(open(sys.argv[1])); print(r['frames'] / max(r['time'], 1e-3))" "$report")
frame() { python3 -c "import sys; print(max(1, int(float(sys.argv[1]) * float(sys.argv[2]))))" "$fps" "$1"; }
game --seconds 9.5 --screenshot "$out/deployment.png" --screenshot-frame "$(frame 8)" >/dev/null
game --seconds 19 --screenshot "$out/battle.png" --screenshot-frame "$(frame 17)" >/dev/null
echo "wrote $out/deployment.png and $out/battle.png (at about $fps frames per second)"
