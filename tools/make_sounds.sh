#!/usr/bin/env bash
# Makes every sound of the game into assets/sounds/: the effects with sox,
# the music with FluidSynth and sox.
#   tools/make_sounds.sh
# Effects: WAV, 22050 Hz, mono, 16-bit, levelled to about -20 dB RMS (peaks
# kept under -3 dBFS). Music: Ogg Vorbis, 22050 Hz, mono, about -26 dB RMS,
# an exact number of bars long, cut so that it loops without a click; the
# script prints its length, loudness and the step at its seam. Runs in
# repeatable mode, so the same sox and FluidSynth give the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh sounds
SOUND_FONT=/usr/share/sounds/sf2/FluidR3_GM.sf2
[ -f "$SOUND_FONT" ] || { echo "$SOUND_FONT is missing (apt-get install fluid-soundfont-gm)" >&2; exit 1; }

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
# The tune is written as notes in tools/sounds/music/tune.txt and played on
# General MIDI instruments by FluidSynth with Debian's FluidR3 sound font.
# To loop without a click, the tune is played three times in a row and the
# middle pass is kept: it starts with the ringing out of the pass before,
# just what follows its own end when it loops. A pass is a whole number of
# bars, so it is a whole number of samples (100 beats a minute, 12 bars:
# 28.8 s, 635040 samples at 22050 Hz). Chorus is off: its wobble would not
# come round in step with the tune. Levelled like the sine tune before it.
MUSIC=tools/sounds/music
pass_seconds=$(python3 $MUSIC/tune_to_midi.py $MUSIC/tune.txt $T/tune.mid 3)
pass_samples=$(awk -v s="$pass_seconds" -v r=$R 'BEGIN{printf "%d", s*r + 0.5}')
fluidsynth -ni -q -C 0 -R 1 -g 0.6 -r 44100 -F $T/tune_played.wav "$SOUND_FONT" $T/tune.mid >/dev/null
sox -R $T/tune_played.wav -e floating-point -b 32 $T/music.wav remix - rate -v $R trim ${pass_samples}s ${pass_samples}s
level $T/music.wav "$OUT/music.ogg" -26 -8 -r $R -c 1 -C 3
music_stats=$(sox "$OUT/music.ogg" -n stats 2>&1)
echo "music.ogg: RMS $(awk '/RMS lev dB/{print $4}' <<<"$music_stats") dB, peak $(awk '/Pk lev dB/{print $4}' <<<"$music_stats") dB"
sox "$OUT/music.ogg" -t raw -e signed-integer -b 16 -c 1 - | python3 $MUSIC/seam.py $R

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
