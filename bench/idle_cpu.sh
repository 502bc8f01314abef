#!/usr/bin/env bash
# Processor time of the game in a window against a blank SDL window drawing
# with the same renderer (bench/blank_window.cpp), in per cent of one core:
# on the title with nobody touching it, and while autoplay plays the stages
# at a child's pace. Each run is left to settle for a while, then its
# processor time (all threads, from /proc) is read over a stretch of wall
# time. Every round runs game and blank window one after the other, the first
# alternating; the figures are the medians of the per-round ratios. Without
# a display it starts its own Xvfb; the sound goes to SDL's dummy driver.
#
#   bench/idle_cpu.sh [build dir, default build/release] [rounds, default 9] [seconds measured, default 6]
#
# --software by default; BENCH_RENDERER=--gpu compares on GL. See
# bench/common.sh for the pinning.
set -euo pipefail
build=${1:-build/release}
rounds=${2:-9}
seconds=${3:-6}
settle=2
renderer=${BENCH_RENDERER:---software}
app=$build/app/choco-cake
blank=$build/bench/blank_window
source "$(dirname "$0")/common.sh"
require_built "$app" "$blank"
bench_display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_CACHE_HOME=$bench_work/cache  # kept rasters of its own, filled by the first run
results=$bench_work/results
ticks_per_second=$(getconf CLK_TCK)

# cpu_ticks PID: user and system time of the whole process so far.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# busy COMMAND...: per cent of one core the program uses after settling.
busy() {
  local pid before after
  taskset -c "$BENCH_CORES" "$@" >/dev/null 2>&1 &  # taskset becomes the program: $! is its id
  pid=$!
  sleep "$settle"
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  awk -v a="$before" -v b="$after" -v t="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.2f\n", (b - a) * 100 / t / s }'
}

cases=("title, idle|--scene 0" "autoplay|--autoplay")
blank_cmd=("$blank" --frames 1000000)
[ "$renderer" = --software ] && blank_cmd+=(--software)
"$app" --scene 0 --frames 10 "$renderer" >/dev/null 2>&1  # fills the raster cache
for round in $(seq "$rounds"); do
  for case in "${cases[@]}"; do
    name=${case%%|*}
    read -ra options <<<"${case#*|}"
    game_cmd=("$app" "${options[@]}" "$renderer")
    if [ "$(first_of_round "$round")" = 0 ]; then
      game=$(busy "${game_cmd[@]}"); blank_figure=$(busy "${blank_cmd[@]}")
    else
      blank_figure=$(busy "${blank_cmd[@]}"); game=$(busy "${game_cmd[@]}")
    fi
    printf '%s\t%s\t%s\t%s\n' "$name" "$round" "$game" "$blank_figure" >>"$results"
  done
  echo "round $round of $rounds done" >&2
done

printf '%-14s %12s %12s %9s\n' "" "game" "blank" "ratio"
for case in "${cases[@]}"; do
  name=${case%%|*}
  game=$(column "$results" "$name" 3 | median)
  blank_figure=$(column "$results" "$name" 4 | median)
  # A blank window may use no measurable time in a round: the ratio then
  # counts one tick.
  ratio=$(awk -F'\t' -v n="$name" -v t="$ticks_per_second" -v s="$seconds" \
            '$1 == n { floor = 100 / t / s; print $3 / ($4 > floor ? $4 : floor) }' "$results" | median)
  awk -v n="$name" -v g="$game" -v b="$blank_figure" -v r="$ratio" \
    'BEGIN { printf "%-14s %10.1f %% %10.1f %% %8.2fx\n", n, g, b, r }'
done
echo "($rounds rounds of $seconds s, renderer $renderer, pinned to cores $BENCH_CORES; ratio: median of the per-round ratios)"
