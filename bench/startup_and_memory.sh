#!/usr/bin/env bash
# Time from process start to the first frame on screen, and peak memory, of
# the game in a real window (under Xvfb when there is no display). The app
# reports its first frame itself with --log; /usr/bin/time gives the peak
# resident memory over 5 s of play.
#   bench/startup_and_memory.sh [path/to/choco-cake] [scene] [more app options, e.g. --software]
set -euo pipefail
app=${1:-build/release/app/choco-cake}
scene=${2:-0}
run=("$app" --scene "$scene" --log --frames 300 "${@:3}")
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"); fi

firsts=()
for i in 1 2 3 4 5; do
  out=$(SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} /usr/bin/time -v "${run[@]}" 2>&1 >/dev/null)
  firsts+=("$(grep -o 'first frame on screen after [0-9.]* ms' <<<"$out" | grep -o '[0-9.]* ms')")
  peak=$(grep 'Maximum resident set size' <<<"$out" | grep -o '[0-9]*$')
done
echo "scene $scene: first frame on screen after: ${firsts[*]}"
echo "scene $scene: peak memory (last run): $((peak / 1024)) MB"
