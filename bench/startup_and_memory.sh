#!/usr/bin/env bash
# Time from launch to the first frame on screen, and peak memory, of the game
# in a real window against a blank SDL window program (bench/blank_window.cpp)
# drawing with the same renderer: the game's software renderer against the
# blank window's software renderer, and on the graphics driver (Mesa's GL
# under Xvfb) against the blank window on GL. Each pair is measured with a
# cold raster cache (a new empty cache folder for every run: a first start on
# a new machine) and a warm one (a cache folder of its own, filled by one run
# before the rounds). Every round runs each pair once, game and blank window
# one after the other, the first of the two alternating from round to round;
# the figures are the medians over the rounds of the per-round ratio and
# memory difference. Without a display it starts its own Xvfb. The sound
# goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise.
#
#   bench/startup_and_memory.sh [build dir, default build/release] [rounds, default 9] [scene, default 0]
#
# Both programs quit after 120 frames; the game with --log prints the clock
# time of its first frame, as the blank window always does, and the time
# every picture of its first screen is in place (the same frame with the
# setting first_frame_at_once off; later with it on, as the pictures not
# ready come in): the last columns, against the blank window's first frame.
# /usr/bin/time gives the peak resident memory. See bench/common.sh for the pinning.
# Memory as the window grows and shrinks is bench/window_memory.sh's.
set -euo pipefail
build=${1:-build/release}
rounds=${2:-9}
scene=${3:-0}
app=$build/app/choco-cake
blank=$build/bench/blank_window
source "$(dirname "$0")/common.sh"
require_built "$app" "$blank"
bench_display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
results=$bench_work/results

# measure CACHE COMMAND...: prints "ms<TAB>kB<TAB>ms", launch to first
# frame, peak memory and launch to every picture in place (the first frame
# for the blank window), with the raster cache in CACHE.
measure() {
  local cache=$1 launched out at peak whole
  shift
  launched=$EPOCHREALTIME
  out=$(XDG_CACHE_HOME=$cache pinned /usr/bin/time -v "$@" 2>&1 >/dev/null) || { echo "$* failed: $out" >&2; return 1; }
  at=$(grep -o 'at clock [0-9.]* s' <<<"$out" | grep -o '[0-9.]*' | head -1)
  whole=$(grep 'every picture' <<<"$out" | grep -o 'at clock [0-9.]* s' | grep -o '[0-9.]*' || echo "$at")
  peak=$(grep 'Maximum resident set size' <<<"$out" | grep -o '[0-9]*$')
  awk -v a="$at" -v l="$launched" -v p="$peak" -v w="$whole" 'BEGIN { printf "%.2f\t%d\t%.2f\n", (a - l) * 1000, p, (w - l) * 1000 }'
}

# The pairs: a name, the renderer option of both, and the cache (cold: a
# new folder each run).
pairs=("software, cold cache|--software|cold" "software, warm cache|--software|warm"
       "GL, cold cache|--gpu|cold" "GL, warm cache|--gpu|warm")
mkdir -p "$bench_work/warm"
for renderer in --software --gpu; do
  XDG_CACHE_HOME=$bench_work/warm "$app" --scene "$scene" --frames 10 $renderer >/dev/null 2>&1
done

for round in $(seq "$rounds"); do
  for pair in "${pairs[@]}"; do
    IFS='|' read -r name renderer cache <<<"$pair"
    folder=$bench_work/warm
    if [ "$cache" = cold ]; then folder=$bench_work/cold; rm -rf "$folder"; fi
    blank_renderer=$([ "$renderer" = --software ] && echo --software || true)
    game_cmd=("$app" --scene "$scene" --log --frames 120 "$renderer")
    blank_cmd=("$blank" --frames 120 $blank_renderer)
    if [ "$(first_of_round "$round")" = 0 ]; then
      game=$(measure "$folder" "${game_cmd[@]}"); blank_figures=$(measure "$folder" "${blank_cmd[@]}")
    else
      blank_figures=$(measure "$folder" "${blank_cmd[@]}"); game=$(measure "$folder" "${game_cmd[@]}")
    fi
    printf '%s\t%s\t%s\t%s\n' "$name" "$round" "$game" "$blank_figures" >>"$results"
  done
  echo "round $round of $rounds done" >&2
done

# Per pair: medians of each side, of the per-round ratio and of the
# per-round memory difference. Fields: name, round, game ms, kB, whole ms,
# blank ms, kB, whole ms.
printf '%-22s %21s %21s %9s %14s %14s %10s %16s %9s\n' "" "game first frame" "blank first frame" "ratio" "game memory" "blank memory" "more" "game all in place" "ratio"
for pair in "${pairs[@]}"; do
  name=${pair%%|*}
  game_ms=$(column "$results" "$name" 3 | median)
  blank_ms=$(column "$results" "$name" 6 | median)
  ratio=$(awk -F'\t' -v n="$name" '$1 == n { print $3 / $6 }' "$results" | median)
  game_kb=$(column "$results" "$name" 4 | median)
  blank_kb=$(column "$results" "$name" 7 | median)
  more_kb=$(awk -F'\t' -v n="$name" '$1 == n { print $4 - $7 }' "$results" | median)
  whole_ms=$(column "$results" "$name" 5 | median)
  whole_ratio=$(awk -F'\t' -v n="$name" '$1 == n { print $5 / $6 }' "$results" | median)
  awk -v n="$name" -v gm="$game_ms" -v bm="$blank_ms" -v r="$ratio" -v gk="$game_kb" -v bk="$blank_kb" -v mk="$more_kb" \
    -v wm="$whole_ms" -v wr="$whole_ratio" \
    'BEGIN { printf "%-22s %18.1f ms %18.1f ms %8.2fx %11.1f MB %11.1f MB %+7.1f MB %13.1f ms %8.2fx\n", n, gm, bm, r, gk / 1024, bk / 1024, mk / 1024, wm, wr }'
done
echo "($rounds rounds, pinned to cores $BENCH_CORES; ratio and difference: medians of the per-round figures)"
