#!/usr/bin/env bash
# Time from launch to the first frame on screen, and peak memory, of the game
# in a real window against a blank SDL window program (bench/blank_window.cpp),
# run alternately in one session so that both see the same machine: every
# round runs each program once, and the medians of all rounds are compared.
# Without a display it starts its own Xvfb. The sound goes to the system's
# own audio driver, as a player's would (set SDL_AUDIODRIVER to change it).
#
#   bench/startup_and_memory.sh [build dir, default build/release] [rounds, default 7] [scene, default 0]
#
# The game runs with --log (it prints the clock time of its first frame) and
# both quit after 120 frames; /usr/bin/time gives their peak resident memory.
# Memory as the window grows and shrinks is bench/window_memory.sh's.
set -euo pipefail
build=${1:-build/release}
rounds=${2:-7}
scene=${3:-0}
app=$build/app/choco-cake
blank=$build/bench/blank_window
for program in "$app" "$blank"; do
  [ -x "$program" ] || { echo "$program is missing: build the release preset first" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}" ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1
fi

# The game keeps its rasters in folders of this run's own: one kept from
# run to run (a player's every start but the first), one emptied before
# every run (a first start, every picture rasterised).
kept=$(mktemp -d)
fresh=$(mktemp -d)

# The variants compared; each line: a name, then the command.
variants=(
  "blank|$blank --frames 120"
  "blank --software|$blank --software --frames 120"
  "game|env XDG_CACHE_HOME=$kept $app --scene $scene --log --frames 120"
  "game (first start)|env XDG_CACHE_HOME=$fresh $app --scene $scene --log --frames 120"
  "game --software|env XDG_CACHE_HOME=$kept $app --scene $scene --log --frames 120 --software"
  "game --gpu|env XDG_CACHE_HOME=$kept $app --scene $scene --log --frames 120 --gpu"
)
results=$(mktemp)
trap 'rm -rf "$results" "$kept" "$fresh"; [ -n "${xvfb:-}" ] && kill $xvfb' EXIT

# One run: launch time from the shell's clock, first frame from the
# program's line "... at clock T s", peak memory in kB.
run_once() {
  local name=$1 command=$2 launched out at peak
  rm -rf "${fresh:?}"/*
  launched=$EPOCHREALTIME
  # shellcheck disable=SC2086
  out=$(/usr/bin/time -v $command 2>&1 >/dev/null) || { echo "$name failed: $out" >&2; return 1; }
  at=$(grep -o 'at clock [0-9.]* s' <<<"$out" | grep -o '[0-9.]*' | head -1)
  peak=$(grep 'Maximum resident set size' <<<"$out" | grep -o '[0-9]*$')
  awk -v n="$name" -v a="$at" -v l="$launched" -v p="$peak" 'BEGIN { printf "%s\t%.1f\t%d\n", n, (a - l) * 1000, p }' >>"$results"
}

for round in $(seq "$rounds"); do
  for v in "${variants[@]}"; do run_once "${v%%|*}" "${v#*|}"; done
  echo "round $round of $rounds done" >&2
done

# Medians per variant, then each game variant against its blank window.
awk -F'\t' '
  function median(list, n,   i, j, t, a) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { ms[$1] = ms[$1] " " $2; kb[$1] = kb[$1] " " $3; if (!($1 in seen)) { seen[$1] = 1; order[++count] = $1 } }
  END {
    printf "%-20s %22s %16s\n", "", "first frame (median)", "peak memory"
    for (i = 1; i <= count; i++) {
      v = order[i]; m[v] = median(ms[v]); k[v] = median(kb[v])
      printf "%-20s %19.1f ms %13.1f MB\n", v, m[v], k[v] / 1024
    }
    print ""
    np = split("game|blank,game (first start)|blank,game --gpu|blank,game --software|blank,game --software|blank --software", pairs, ",")
    for (p = 1; p <= np; p++) {
      split(pairs[p], ab, "|"); a = ab[1]; b = ab[2]
      printf "%-18s vs %-17s first frame %.2fx, peak memory %+.1f MB\n", a, b, m[a] / m[b], (k[a] - k[b]) / 1024
    }
  }' "$results"
