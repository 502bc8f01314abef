# Sounds of the cutting and creaming stage (scene 7), sourced by make_sounds.sh
# with its helpers (mk, mix, cat_, hz, fx, $T, $OUT).

# ---------------------------------------------------------------- knife shows up: a soft metal ring
mk $T/k1.wav synth 0.6 sine 2093 fade q 0.003 -0 0.58
mk $T/k2.wav synth 0.45 sine 3136 fade q 0.003 -0 0.43
mk $T/k3.wav synth 0.12 pinknoise highpass 2500 lowpass 6000 fade q 0.01 -0 0.1
mix $T/k4.wav -v 0.8 $T/k1.wav -v 0.35 $T/k2.wav -v 0.5 $T/k3.wav
sox -R -G $T/k4.wav $T/k5.wav lowpass 4500
fx $T/k5.wav knife_shing.wav -24

# ---------------------------------------------------------------- knife press: an airy swish and a soft tap on the board
mk $T/k1.wav synth 0.28 pinknoise bandpass 1400 1.2q fade t 0.12 -0 0.16
mk $T/k2.wav synth 0.1 sine 150-70 fade q 0.002 -0 0.09 pad 0.2
mix $T/k3.wav -v 1 $T/k1.wav -v 0.9 $T/k2.wav
fx $T/k3.wav knife_swish.wav -21

# ---------------------------------------------------------------- sawing through the cake: three soft strokes
args=()
s=0
for start in 0.00 0.45 0.95; do
  mk $T/saw$s.wav synth 0.4 pinknoise bandpass 900 0.8q lowpass 2200 fade t 0.15 -0 0.22 pad $start
  args+=(-v 1 $T/saw$s.wav); s=$((s+1))
done
mix $T/k1.wav "${args[@]}"
sox -R -G $T/k1.wav $T/k2.wav pad 0 0.05
fx $T/k2.wav saw.wav -23

# ---------------------------------------------------------------- a piece set down on the cake: a soft plop
mk $T/k1.wav synth 0.16 sine 210-90 fade q 0.003 -0 0.15
mk $T/k2.wav synth 0.06 brownnoise lowpass 500 fade q 0.002 -0 0.055
mix $T/k3.wav -v 1 $T/k1.wav -v 0.6 $T/k2.wav
fx $T/k3.wav cake_plop.wav -21

# ---------------------------------------------------------------- spreading cream: a squishy loop, silent at both ends
mk $T/k1.wav synth 0.8 pinknoise lowpass 1100 highpass 150 tremolo 2.5 80 fade h 0.05 -0 0.05
mk $T/k2.wav synth 0.8 sine 180-240 tremolo 2.5 90 fade h 0.05 -0 0.05
mix $T/k3.wav -v 1 $T/k1.wav -v 0.15 $T/k2.wav
fx $T/k3.wav cream_spread.wav -25
