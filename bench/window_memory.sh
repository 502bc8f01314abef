#!/usr/bin/env bash
# Memory of the game in a real window as the window grows and shrinks: it
# opens at 1280x720, is resized to 3840x2160, then back to 1280x720. Printed:
# the peak resident memory, and what it holds at each size once it has
# settled there. Resizing needs xdotool (apt-get install xdotool).
#
#   bench/window_memory.sh [build dir, default build/release] [scene, default 8] [seconds at each size, default 4]
set -euo pipefail
build=${1:-build/release}
scene=${2:-8}
settle=${3:-4}
app=$build/app/choco-cake
[ -x "$app" ] || { echo "$app is missing: build the release preset first" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is missing: apt-get install xdotool" >&2; exit 1; }

# Without a display, the same under a virtual one as large as the window gets.
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 3840x2160x24" bash "$0" "$@"

# Each run keeps no rasters from an earlier one.
cache=$(mktemp -d)
export XDG_CACHE_HOME=$cache
"$app" --scene "$scene" >/dev/null 2>&1 &
game=$!
trap 'kill $game 2>/dev/null; rm -rf "$cache"' EXIT

megabytes() { awk -v k="$(grep "^$1:" /proc/$game/status | grep -o '[0-9]*')" 'BEGIN { printf "%.1f MB", k / 1024 }'; }
window=
for _ in $(seq 100); do window=$(xdotool search --pid $game 2>/dev/null | head -1) && [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || { echo "the game's window did not open" >&2; exit 1; }

sleep "$settle"
echo "at 1280x720:            $(megabytes VmRSS)"
xdotool windowsize "$window" 3840 2160
sleep "$settle"
echo "at 3840x2160:           $(megabytes VmRSS)"
xdotool windowsize "$window" 1280 720
sleep "$settle"
echo "back at 1280x720:       $(megabytes VmRSS)"
echo "peak:                   $(megabytes VmHWM)"
kill -TERM $game
wait $game || true
