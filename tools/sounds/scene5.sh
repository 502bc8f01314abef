# Sounds of the pouring stage; sourced by tools/make_sounds.sh, which gives
# mk, mix, cat_, hz, fx, $T and $OUT.

# ---------------------------------------------------------------- batter pouring
# A thick, soft pour: a few low glugs over a gloopy rush, starting with the
# stream 0.2 s after the bowl is set down and dying away as it stops.
args=()
g=0
for item in "190 0.22" "150 0.45" "175 0.66" "135 0.88" "160 1.08"; do
  set -- $item
  top=$(awk -v f="$1" 'BEGIN{print f*1.6}')
  mk $T/gl$g.wav synth 0.12 sine "$1-$top" fade q 0.01 -0 0.1 pad "$2"
  args+=(-v 1 $T/gl$g.wav); g=$((g+1))
done
mk $T/rush.wav synth 1.2 brownnoise lowpass 700 highpass 90 tremolo 9 40 fade h 0.15 -0 0.6 pad 0.2
args+=(-v 0.7 $T/rush.wav)
mix $T/c.wav "${args[@]}"
sox -R -G $T/c.wav $T/d.wav lowpass 1800 pad 0 0.05
fx $T/d.wav pour.wav -21
