#!/usr/bin/env bash
# A headless run from launch to its end: the game replays a script of one
# frame on the title, against a C++ program with only its runtime
# (bench/blank_program.cpp) running one empty frame. Every round runs both,
# the first alternating; the figures are the medians of the per-round times,
# ratios and peak memory (/usr/bin/time, in runs of their own), and the
# shared libraries each one loads.
#
#   bench/headless_start.sh [build dir, default build/release] [rounds, default 21]
#
# See bench/common.sh for the pinning.
set -euo pipefail
build=${1:-build/release}
rounds=${2:-21}
app=$build/app/choco-cake
blank=$build/bench/blank_program
source "$(dirname "$0")/common.sh"
require_built "$app" "$blank"
results=$bench_work/results
echo "frames 1" >"$bench_work/one_frame.txt"
game_cmd=("$app" --headless --input "$bench_work/one_frame.txt" --scene 0)
blank_cmd=("$blank" --frames 1)

# wall COMMAND...: milliseconds from launch to exit.
wall() {
  local start=$EPOCHREALTIME
  pinned "$@" >/dev/null 2>&1
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }'
}
# peak COMMAND...: peak resident memory in kB.
peak() { pinned /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
# libraries COMMAND...: the shared libraries it has loaded when it ends.
libraries() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'calling init:' || true; }

for _ in 1 2 3; do wall "${game_cmd[@]}" >/dev/null; wall "${blank_cmd[@]}" >/dev/null; done  # warm the file cache
for round in $(seq "$rounds"); do
  if [ "$(first_of_round "$round")" = 0 ]; then
    game=$(wall "${game_cmd[@]}"); blank_ms=$(wall "${blank_cmd[@]}")
    game_kb=$(peak "${game_cmd[@]}"); blank_kb=$(peak "${blank_cmd[@]}")
  else
    blank_ms=$(wall "${blank_cmd[@]}"); game=$(wall "${game_cmd[@]}")
    blank_kb=$(peak "${blank_cmd[@]}"); game_kb=$(peak "${game_cmd[@]}")
  fi
  printf 'r\t%s\t%s\t%s\t%s\t%s\n' "$round" "$game" "$blank_ms" "$game_kb" "$blank_kb" >>"$results"
done

game=$(column "$results" r 3 | median)
blank_ms=$(column "$results" r 4 | median)
ratio=$(awk -F'\t' '{ print $3 / $4 }' "$results" | median)
game_kb=$(column "$results" r 5 | median)
blank_kb=$(column "$results" r 6 | median)
awk -v g="$game" -v b="$blank_ms" -v r="$ratio" -v gk="$game_kb" -v bk="$blank_kb" \
    -v gl="$(libraries "${game_cmd[@]}")" -v bl="$(libraries "${blank_cmd[@]}")" 'BEGIN {
  printf "%-34s %10s %12s %18s\n", "", "time", "peak memory", "shared libraries"
  printf "%-34s %7.2f ms %9.1f MB %18d\n", "game, headless, one frame", g, gk / 1024, gl
  printf "%-34s %7.2f ms %9.1f MB %18d\n", "C++ program with only its runtime", b, bk / 1024, bl
  printf "time: %.1fx (median of the per-round ratios)\n", r }'
echo "($rounds rounds, pinned to cores $BENCH_CORES)"
