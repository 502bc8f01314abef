#!/usr/bin/env bash
# Makes every sound of the game into assets/sounds/ with sox alone.
#   tools/make_sounds.sh
# Effects: WAV, 22050 Hz, mono, 16-bit, levelled to about -20 dB RMS (peaks
# kept under -3 dBFS). Music: Ogg Vorbis, 22050 Hz, mono, about -26 dB RMS,
# an exact number of beats long and silent at both ends so that it loops
# without a click. Runs in repeatable mode, so the same sox gives the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "sox is needed (apt-get install sox libsox-fmt-all)" >&2; exit 1; }

OUT=assets/sounds
mkdir -p "$OUT"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
R=22050

# mk FILE EFFECTS... : synthesise from nothing into a float work file
# (the synth is turned down 6 dB straight away, so that filters after it never clip)
mk() {
  local o=$1; shift
  local a=("$@")
  if [ "$1" = synth ]; then
    local k=4; case $3 in *noise) k=3;; esac
    a=("${@:1:$k}" gain -6 "${@:$((k+1))}")
  fi
  sox -R -r $R -c 1 -n -e floating-point -b 32 "$o" "${a[@]}"
}
# mix OUT [-v VOL IN]... : mix inputs, each at its volume (a quarter of it, to leave headroom)
mix() {
  local o=$1; shift
  local a=()
  while [ $# -gt 0 ]; do
    a+=(-v "$(awk -v v="$2" 'BEGIN{print v/4}')" "$3"); shift 3
  done
  sox -R -G -m "${a[@]}" -e floating-point -b 32 "$o"
}
# cat_ OUT IN... : one after the other
cat_() { local o=$1; shift; sox -R -G "$@" -e floating-point -b 32 "$o"; }
# hz MIDI : frequency of a MIDI note number
hz() { awk -v n="$1" 'BEGIN{printf "%.3f", 440*2^((n-69)/12)}'; }

# level IN OUT TARGET_RMS_DB PEAK_DB [extra output options...]
level() {
  local in=$1 out=$2 target=$3 peak=$4; shift 4
  local s rms pk g
  s=$(sox "$in" -n stats 2>&1)
  rms=$(awk '/RMS lev dB/{print $4}' <<<"$s")
  pk=$(awk '/Pk lev dB/{print $4}' <<<"$s")
  g=$(awk -v t="$target" -v r="$rms" -v p="$pk" -v m="$peak" \
      'BEGIN{g=t-r; if (p+g>m) g=m-p; printf "%.2f", g}')
  sox -R "$in" "$@" "$out" gain "$g"
}
fx() { level "$1" "$OUT/$2" "${3:--20}" "${4:--3}" -r $R -c 1 -b 16 -e signed-integer; }

# ---------------------------------------------------------------- buttons
mk $T/a.wav synth 0.09 sine 620-260 fade q 0.004 -0 0.07 lowpass 2500
fx $T/a.wav button_down.wav -20

mk $T/a.wav synth 0.08 sine 430-200 fade q 0.004 -0 0.065 lowpass 2000
fx $T/a.wav button_up.wav -23

mk $T/a.wav synth 0.05 sine 988 fade q 0.004 -0 0.035
mk $T/b.wav synth 0.08 sine 1319 fade q 0.004 -0 0.07
cat_ $T/c.wav $T/a.wav $T/b.wav
sox -R -G $T/c.wav $T/d.wav lowpass 3500
fx $T/d.wav button_pressed.wav -20

# ---------------------------------------------------------------- celebrate
# rising arpeggio C5 E5 G5 C6 E6, a warm closing chord and a few soft twinkles
args=()
i=0
for n in 72 76 79 84 88; do
  f=$(hz $n)
  mk $T/arp$i.wav synth 0.55 triangle "$f" fade q 0.005 -0 0.52 lowpass 3500 pad "$(awk -v i=$i 'BEGIN{print i*0.11}')"
  args+=(-v 1 $T/arp$i.wav); i=$((i+1))
done
for n in 60 64 67 72; do
  mk $T/ch$n.wav synth 1.24 sine "$(hz $n)" fade q 0.01 -0 1.2 pad 0.56
  args+=(-v 0.8 $T/ch$n.wav)
done
j=0
for item in "2093 0.72" "2637 0.9" "3136 1.08" "2637 1.26" "2093 1.42"; do
  set -- $item
  mk $T/tw$j.wav synth 0.16 sine "$1" fade q 0.003 -0 0.15 pad "$2"
  args+=(-v 0.22 $T/tw$j.wav); j=$((j+1))
done
mix $T/c.wav "${args[@]}"
sox -R -G $T/c.wav $T/d.wav lowpass 5000
fx $T/d.wav celebrate.wav -19

# ---------------------------------------------------------------- stove
mk $T/a.wav synth 1.0 brownnoise lowpass 900 highpass 80 tremolo 7 25 fade h 0.12 -0 0.55
mk $T/b.wav synth 0.3 sine 95-55 fade q 0.01 -0 0.28
mix $T/c.wav -v 1 $T/a.wav -v 0.5 $T/b.wav
fx $T/c.wav stove_fire.wav -21

# ---------------------------------------------------------------- pan clunk
mk $T/a.wav synth 0.4 sine 180 fade q 0.002 -0 0.39
mk $T/b.wav synth 0.28 sine 471 fade q 0.002 -0 0.27
mk $T/c.wav synth 0.16 sine 1133 fade q 0.002 -0 0.15
mk $T/d.wav synth 0.04 brownnoise lowpass 400 fade q 0.001 -0 0.035
mix $T/e.wav -v 1 $T/a.wav -v 0.55 $T/b.wav -v 0.25 $T/c.wav -v 0.8 $T/d.wav
fx $T/e.wav pan.wav -20

# ---------------------------------------------------------------- splash / plop
mk $T/a.wav synth 0.08 sine 260-900 fade q 0.004 -0 0.06
mk $T/b.wav synth 0.26 pinknoise highpass 300 lowpass 1800 fade q 0.01 -0 0.24 pad 0.03
mk $T/c.wav synth 0.06 sine 500-1100 fade q 0.004 -0 0.05 pad 0.13
mix $T/d.wav -v 1 $T/a.wav -v 0.45 $T/b.wav -v 0.6 $T/c.wav
fx $T/d.wav splash.wav -20

# ---------------------------------------------------------------- bubbling
args=()
k=0
for item in "380 0.00" "520 0.07" "440 0.15" "600 0.21" "400 0.30" "560 0.37" "470 0.45" "620 0.51"; do
  set -- $item
  top=$(awk -v f="$1" 'BEGIN{print f*1.8}')
  mk $T/bb$k.wav synth 0.045 sine "$1-$top" fade q 0.004 -0 0.04 pad "$2"
  args+=(-v 1 $T/bb$k.wav); k=$((k+1))
done
mix $T/c.wav "${args[@]}"
sox -R -G $T/c.wav $T/d.wav lowpass 2000 pad 0 0.05 trim 0 0.6
fx $T/d.wav bubbling.wav -21

# ---------------------------------------------------------------- extractor fan starting
mk $T/a.wav synth 1.0 brownnoise lowpass 500 fade h 0.6 -0 0.15
mk $T/b.wav synth 1.0 sine 60-120 fade h 0.5 -0 0.15
mk $T/c.wav synth 1.0 sine 120-240 fade h 0.6 -0 0.15
mix $T/d.wav -v 1 $T/a.wav -v 0.5 $T/b.wav -v 0.2 $T/c.wav
fx $T/d.wav extractor.wav -22

# ---------------------------------------------------------------- lighter click
mk $T/a.wav synth 0.012 whitenoise bandpass 1800 800h fade q 0.001 -0 0.01
mk $T/b.wav synth 0.03 sine 1400-900 fade q 0.001 -0 0.028
mk $T/c.wav synth 0.01 whitenoise bandpass 2200 800h fade q 0.001 -0 0.009 pad 0.06
mix $T/d.wav -v 1 $T/a.wav -v 0.6 $T/b.wav -v 0.5 $T/c.wav
sox -R -G $T/d.wav $T/e.wav lowpass 4000 pad 0 0.08
fx $T/e.wav lighter_click.wav -26 -6

# ---------------------------------------------------------------- intro jingle
args=()
m=0
for item in "67 0.00 0.2" "72 0.15 0.2" "76 0.30 0.2" "79 0.45 0.2" "76 0.60 0.2" "79 0.75 0.35" "84 1.05 0.9"; do
  set -- $item
  mk $T/in$m.wav synth "$3" triangle "$(hz $1)" fade q 0.005 -0 "$(awk -v l="$3" 'BEGIN{print l-0.01}')" lowpass 3000 pad "$2"
  args+=(-v 1 $T/in$m.wav); m=$((m+1))
done
for item in "48 0.00 0.55" "43 0.60 0.45" "48 1.05 0.9" "60 1.05 0.9" "64 1.05 0.9" "67 1.05 0.9"; do
  set -- $item
  mk $T/in$m.wav synth "$3" sine "$(hz $1)" fade q 0.01 -0 "$(awk -v l="$3" 'BEGIN{print l-0.02}')" pad "$2"
  args+=(-v 0.6 $T/in$m.wav); m=$((m+1))
done
mix $T/c.wav "${args[@]}"
sox -R -G $T/c.wav $T/d.wav pad 0 0.05
fx $T/d.wav intro.wav -20

# ---------------------------------------------------------------- whoosh
mk $T/a.wav synth 0.45 pinknoise highpass 200 lowpass 1500 fade t 0.22 -0 0.23
mk $T/b.wav synth 0.45 sine 300-700 fade t 0.22 -0 0.23
mix $T/c.wav -v 1 $T/a.wav -v 0.15 $T/b.wav
fx $T/c.wav whoosh.wav -22

# ---------------------------------------------------------------- music
# 100 beats a minute: a beat is 13230 samples, an eighth 6615. 12 bars of 4
# beats = 635040 samples = 28.8 s exactly. Every note fades out inside its own
# slot, so both ends of the loop are silent.
E=6615
# melody per bar: MIDI:eighths (0 = rest); chords C Am F G | C Am F G | F G C G
bars=(
  "76:2 79:2 76:2 72:2"
  "69:2 72:2 76:3 0:1"
  "77:2 76:1 74:1 72:2 69:2"
  "67:2 71:2 74:3 0:1"
  "76:1 77:1 79:2 84:2 79:2"
  "81:2 79:1 76:1 72:3 0:1"
  "81:2 77:2 72:2 77:2"
  "79:3 77:1 74:2 71:2"
  "72:2 77:2 81:2 77:2"
  "71:2 74:2 79:2 77:2"
  "76:2 74:2 72:2 76:2"
  "74:4 0:4"
)
chords=(C Am F G C Am F G F G C G)
declare -A chord_notes=([C]="48 60 64 67" [Am]="45 57 60 64" [F]="41 57 60 65" [G]="43 55 59 62")

mel=()
q=0
for bar in "${bars[@]}"; do
  for nl in $bar; do
    n=${nl%%:*}; l=${nl##*:}
    slot=$((l*E)); sound=$((slot-700))
    if [ "$n" = 0 ]; then
      mk $T/m$q.wav trim 0 ${slot}s
    else
      mk $T/m$q.wav synth ${sound}s triangle "$(hz $n)" fade q 0.006 -0 $((sound-200))s lowpass 2500 pad 0 700s
    fi
    mel+=($T/m$q.wav); q=$((q+1))
  done
done
cat_ $T/melody.wav "${mel[@]}"

HALF=$((4*E))            # half a bar = 2 beats = 26460 samples
STRUM=$((HALF-2205))
chs=()
c=0
for ch in "${chords[@]}"; do
  for part in 1 2; do
    args=()
    for n in ${chord_notes[$ch]}; do
      v=0.9; [ "$part" = 2 ] && v=0.6
      [ "$n" -lt 50 ] && { [ "$part" = 2 ] && continue; v=1.1; }
      mk $T/s${c}_$n.wav synth ${STRUM}s sine "$(hz $n)" fade q 0.02 -0 $((STRUM-500))s pad 0 2205s
      args+=(-v $v $T/s${c}_$n.wav)
    done
    mix $T/strum$c.wav "${args[@]}"
    chs+=($T/strum$c.wav); c=$((c+1))
  done
done
cat_ $T/chords.wav "${chs[@]}"

mix $T/music.wav -v 1 $T/melody.wav -v 0.7 $T/chords.wav
level $T/music.wav "$OUT/music.ogg" -26 -8 -r $R -c 1 -C 3

# ---------------------------------------------------------------- stages
# Each kitchen stage from scene 4 on keeps its sounds in a file of its own,
# run here with the helpers above (mk, mix, cat_, hz, level, fx, $T, $OUT).
for stage_sounds in tools/sounds/*.sh; do
  [ -e "$stage_sounds" ] && source "$stage_sounds"
done

echo "sounds written to $OUT:"
for f in "$OUT"/*; do
  printf '  %-20s %6.2f s\n' "$(basename "$f")" "$(soxi -D "$f")"
done
