# What the benchmark scripts share; sourced, not run.
#
# The machine may be busy with other work, so every benchmark pins what it
# runs to a few cores of its own (BENCH_CORES, a taskset list, default
# "2,3"), runs the two programs it compares one after the other in every
# round, swapping which goes first from round to round, and reports the
# median of the per-round ratios: a slow moment then slows both sides of a
# round alike and drops out of the ratio.

BENCH_CORES=${BENCH_CORES:-2,3}

# require_built PROGRAM...: stops the script when one is not built yet.
require_built() {
  local program
  for program in "$@"; do
    [ -x "$program" ] || { echo "$program is missing: build the release preset first" >&2; exit 1; }
  done
}

# pinned COMMAND...: runs it on the benchmark's cores.
pinned() { taskset -c "$BENCH_CORES" "$@"; }

# Starts a private Xvfb on the benchmark's cores unless there is a display
# already; it is stopped when the script exits (bench_cleanup).
bench_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local display=:$((90 + RANDOM % 400))
  pinned Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  bench_xvfb=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start on $display" >&2
  return 1
}

bench_work=$(mktemp -d)
bench_cleanup() {
  [ -n "${bench_xvfb:-}" ] && kill "$bench_xvfb" 2>/dev/null
  rm -rf "$bench_work"
}
trap bench_cleanup EXIT

# The game's own folders go to the benchmark's work folder, so that neither
# the user's settings nor the user's kept rasters change what is measured.
export XDG_DATA_HOME=$bench_work/data

# first_of_round ROUND: 0 when the game goes first in this round, 1 when the
# peer does (alternating).
first_of_round() { echo $(($1 % 2)); }

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ a[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# column FILE NAME FIELD: field number FIELD of the lines of FILE whose first
# field is NAME, one a line.
column() { awk -F'\t' -v n="$2" -v f="$3" '$1 == n { print $f }' "$1"; }
