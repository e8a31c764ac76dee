#!/usr/bin/env bash
# Soak: level-flow battles back to back in one headless process, its resident memory sampled every minute.
#   scripts/soak.sh BINARY [MINUTES] [OUT]
# BINARY is normally the sanitizer build's (build-asan/kestrune, scripts/sanitize.sh builds it). Every 10 s of
# game time the script picks the knight, taps four grid cells and presses play: in the deployment phase that
# starts the next battle, during a battle it changes nothing. The game reloads its scene after every win or
# loss, so the process plays battle after battle. OUT (default soak.csv) gets "minute,rss_kb" lines; the
# summary gives the resident memory after the first minute, at the end and at its peak, the battles played,
# and the error lines other than the script's clicks and taps that nothing took (expected between battles).
# The run fails if the game stops before its time is up.
set -euo pipefail
binary=${1:?usage: scripts/soak.sh BINARY [MINUTES] [OUT]}
minutes=${2:-60}
out=${3:-soak.csv}
work=$(mktemp -d /tmp/kestrune-soak-XXXXXX)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# 20,000 cycles of 10 s: far more game time than an hour of wall time covers.
for ((i = 0; i < 20000; i++)); do
  t=$((i * 10))
  printf '{"t": %d.5, "click": "UnitKnight"}\n' "$t"
  # One press a frame: taps in the same frame would be one press.
  for z in 6 10 14 18 22; do printf '{"t": %d.%d, "tap": [-510, 0, %d]}\n' "$t" "$((z / 4 + 4))" "$z"; done
  printf '{"t": %d.5, "click": "PlayButton"}\n' "$((t + 1))"
  # Play pressed with no unit placed (no gold, or no free cell) pauses the game behind a notification.
  printf '{"t": %d.5, "click": "Ok"}\n' "$((t + 3))"
done > "$work/input.jsonl"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:halt_on_error=1}
"$binary" --headless --scene Game --seed 1 --seconds 1e9 --prefs "$work/prefs.db" --input "$work/input.jsonl" \
  > "$work/game.log" 2>&1 &
pid=$!

echo "minute,rss_kb" > "$out"
for ((m = 0; m <= minutes; m++)); do
  if ! rss=$(ps -o rss= -p "$pid"); then
    echo "soak: the game stopped after $m minutes; the end of its log:" >&2
    tail -n 40 "$work/game.log" >&2
    exit 1
  fi
  echo "$m,${rss// /}" | tee -a "$out"
  [ "$m" -lt "$minutes" ] && sleep 60
done
battles=$(grep -c "LOG EVENT: Start Level" "$work/game.log" || true)
wins=$(grep -c "LOG EVENT: Level_By10" "$work/game.log" || true)
# Sampled at minute 1: minute 0 is the process before its content is loaded.
awk -F, -v battles="$battles" -v wins="$wins" 'NR == 3 { start = $2 } NR > 1 { end = $2; if ($2 > peak) peak = $2 }
  END { printf "soak: rss after 1 min %d kB, end %d kB, peak %d kB; %d battle scenes, %d won\n", start, end, peak, battles, wins }' "$out"
grep -v "no UI object named\|nothing took the tap" "$work/game.log" | grep "^\[error\]" | sort | uniq -c | sort -rn | head -n 20
