# Sounds of the baking stage; sourced by tools/make_sounds.sh, which gives
# mk, mix, cat_, hz, fx, $T and $OUT.

# ---------------------------------------------------------------- oven door closing
# A soft padded thump and the latch clicking home.
mk $T/a.wav synth 0.25 sine 110-60 fade q 0.003 -0 0.24
mk $T/b.wav synth 0.08 brownnoise lowpass 500 fade q 0.002 -0 0.07
mk $T/c.wav synth 0.03 sine 1500-1100 fade q 0.001 -0 0.028 pad 0.12
mk $T/d.wav synth 0.02 whitenoise bandpass 2400 900h fade q 0.001 -0 0.018 pad 0.12
mix $T/e.wav -v 1 $T/a.wav -v 0.7 $T/b.wav -v 0.35 $T/c.wav -v 0.3 $T/d.wav
sox -R -G $T/e.wav $T/f.wav lowpass 3500 pad 0 0.08
fx $T/f.wav door_close.wav -21

# ---------------------------------------------------------------- oven door opening
# The latch lets go and the door swings down with a breath of warm air.
mk $T/a.wav synth 0.03 sine 1100-1500 fade q 0.001 -0 0.028
mk $T/b.wav synth 0.02 whitenoise bandpass 2200 900h fade q 0.001 -0 0.018
mk $T/c.wav synth 0.5 pinknoise highpass 150 lowpass 1200 fade t 0.2 -0 0.28 pad 0.05
mk $T/d.wav synth 0.2 sine 80-55 fade q 0.01 -0 0.18 pad 0.4
mix $T/e.wav -v 0.45 $T/a.wav -v 0.35 $T/b.wav -v 1 $T/c.wav -v 0.6 $T/d.wav
sox -R -G $T/e.wav $T/f.wav lowpass 3000 pad 0 0.05
fx $T/f.wav door_open.wav -22

# ---------------------------------------------------------------- oven running
# A warm, even hum with the fans' soft whir. It starts 6 s into the bake and
# must end by itself before the oven switches off 14 s later: 13.5 s long.
mk $T/a.wav synth 13.5 brownnoise lowpass 400 highpass 60 tremolo 3 12
mk $T/b.wav synth 13.5 sine 100 tremolo 0.7 20
mk $T/c.wav synth 13.5 sine 200 tremolo 0.5 30
mix $T/d.wav -v 1 $T/a.wav -v 0.35 $T/b.wav -v 0.12 $T/c.wav
sox -R -G $T/d.wav $T/e.wav fade h 0.8 -0 2.0
fx $T/e.wav oven.wav -25
