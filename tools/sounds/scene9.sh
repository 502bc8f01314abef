# Sounds of the final screen, sourced by tools/make_sounds.sh (helpers mk, mix, cat_, hz, fx; $T, $OUT).

# ---------------------------------------------------------------- fanfare: the buttons drop in
# ta-da: two short pick-up notes, then a held major chord with a soft shimmer on top
args=()
i=0
for item in "67 0.00 0.12" "72 0.13 0.12" "76 0.26 1.1" "79 0.26 1.1" "84 0.26 1.1"; do
  set -- $item
  mk $T/ff$i.wav synth "$3" triangle "$(hz $1)" fade q 0.006 -0 "$(awk -v l="$3" 'BEGIN{print l-0.01}')" lowpass 3200 pad "$2"
  args+=(-v 1 $T/ff$i.wav); i=$((i+1))
done
for n in 48 55 60; do
  mk $T/fb$n.wav synth 1.1 sine "$(hz $n)" fade q 0.02 -0 1.05 pad 0.26
  args+=(-v 0.7 $T/fb$n.wav)
done
j=0
for item in "2637 0.40" "3136 0.55" "3520 0.70" "4186 0.85"; do
  set -- $item
  mk $T/fs$j.wav synth 0.14 sine "$1" fade q 0.003 -0 0.13 pad "$2"
  args+=(-v 0.15 $T/fs$j.wav); j=$((j+1))
done
mix $T/ff.wav "${args[@]}"
sox -R -G $T/ff.wav $T/fg.wav lowpass 5000 pad 0 0.05
fx $T/fg.wav fanfare.wav -19

# ---------------------------------------------------------------- shutter: the camera button
# a soft two-part click, the shutter opening and closing, with a breath of air between
mk $T/sh1.wav synth 0.03 pinknoise highpass 900 lowpass 4500 fade q 0.001 -0 0.028
mk $T/sh2.wav synth 0.05 pinknoise highpass 600 lowpass 3200 fade q 0.001 -0 0.045 pad 0.075
mk $T/sh3.wav synth 0.14 pinknoise highpass 1500 lowpass 5000 fade q 0.02 -0 0.12
mk $T/sh4.wav synth 0.05 sine 1500-800 fade q 0.002 -0 0.045
mix $T/sh.wav -v 1 $T/sh1.wav -v 0.9 $T/sh2.wav -v 0.12 $T/sh3.wav -v 0.25 $T/sh4.wav
sox -R -G $T/sh.wav $T/sh5.wav pad 0 0.03
fx $T/sh5.wav shutter.wav -24
