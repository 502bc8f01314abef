#!/usr/bin/env python3
"""Measures how a looping sound joins its end to its start.

    sox LOOP.ogg -t raw -e signed-integer -b 16 -c 1 - | seam.py RATE

Reads 16-bit mono samples from standard input and prints the length, and
the step from the last sample to the first beside the largest and the
typical (99.9th percentile) step between neighbouring samples inside the
sound, all in dB of full scale. A seam no larger than the steps inside
plays without a click.
"""
import math
import sys
from array import array


def db(step):
    return 20 * math.log10(max(step, 1) / 32768)


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        sys.exit("usage: seam.py RATE < samples")
    rate = int(sys.argv[1])
    samples = array("h")
    samples.frombytes(sys.stdin.buffer.read())
    if sys.byteorder == "big":
        samples.byteswap()
    if len(samples) < 2:
        sys.exit("seam.py: no sound on standard input")
    steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
    seam = abs(samples[0] - samples[-1])
    typical = steps[int(len(steps) * 0.999)]
    print(f"length {len(samples) / rate:.3f} s ({len(samples)} samples), "
          f"seam step {db(seam):.1f} dB (largest inside {db(steps[-1]):.1f} dB, typical {db(typical):.1f} dB)")
    if seam > typical:
        sys.exit("seam.py: the loop clicks at its seam")


if __name__ == "__main__":
    main()
