# Sounds of the decoration stage, sourced by tools/make_sounds.sh (helpers mk, mix, cat_, hz, fx; $T, $OUT).

# ---------------------------------------------------------------- pop: an item chosen from a menu
# a soft bubble pop with a bright little ping after it
mk $T/p1.wav synth 0.07 sine 300-900 fade q 0.003 -0 0.06
mk $T/p2.wav synth 0.16 sine "$(hz 84)" fade q 0.004 -0 0.15 pad 0.05
mk $T/p3.wav synth 0.03 pinknoise highpass 800 lowpass 3000 fade q 0.002 -0 0.025
mix $T/p4.wav -v 1 $T/p1.wav -v 0.35 $T/p2.wav -v 0.3 $T/p3.wav
sox -R -G $T/p4.wav $T/p5.wav lowpass 4000 pad 0 0.03
fx $T/p5.wav pop.wav -20
