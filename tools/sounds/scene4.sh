# Sounds of the mixing stage (sourced by tools/make_sounds.sh, with its
# helpers mk, mix, cat_, hz, fx and $T, $OUT).

# ---------------------------------------------------------------- egg crack
# a dry little knock, the shell snapping in two short crackles, a soft drop
mk $T/a.wav synth 0.03 sine 900-300 fade q 0.001 -0 0.028
mk $T/b.wav synth 0.025 whitenoise bandpass 2600 1200h fade q 0.001 -0 0.024 pad 0.03
mk $T/c.wav synth 0.02 whitenoise bandpass 3200 1400h fade q 0.001 -0 0.019 pad 0.07
mk $T/d.wav synth 0.018 whitenoise bandpass 2200 1000h fade q 0.001 -0 0.017 pad 0.1
mk $T/e.wav synth 0.09 sine 320-620 fade q 0.004 -0 0.08 pad 0.2
mix $T/f.wav -v 1 $T/a.wav -v 0.7 $T/b.wav -v 0.6 $T/c.wav -v 0.5 $T/d.wav -v 0.7 $T/e.wav
sox -R -G $T/f.wav $T/g.wav lowpass 4500 pad 0 0.05
fx $T/g.wav egg_crack.wav -21

# ---------------------------------------------------------------- mixer
# a soft motor hum with the beaters' whirr, played in a loop while the
# machine runs: 1 s holds a whole number of periods of every tone and of the
# tremolos, and the ends are smoothed over 10 ms so the seam does not click
mk $T/a.wav synth 1.0 sine 110
mk $T/h.wav synth 1.0 sine 220
mk $T/b.wav synth 1.0 sine 330 tremolo 12 40
mk $T/c.wav synth 1.0 brownnoise lowpass 700 highpass 120 tremolo 24 30
mix $T/d.wav -v 1 $T/a.wav -v 0.5 $T/h.wav -v 0.35 $T/b.wav -v 0.8 $T/c.wav
sox -R -G $T/d.wav $T/e.wav lowpass 2200 fade q 0.01 -0 0.01
fx $T/e.wav mixer.wav -24
