#!/usr/bin/env python3
"""Writes tune.txt as a standard MIDI file, the tune played PASSES times in a row.

    tune_to_midi.py TUNE.txt OUT.mid PASSES

Prints the length of one pass in seconds. The tune is checked as it is read:
a bad line stops with the file, the line number and what is wrong.
"""
import struct
import sys

TICKS_PER_QUARTER = 480
TICKS_PER_EIGHTH = TICKS_PER_QUARTER // 2
# Notes are let go a little before their slot ends, so that repeated notes sound apart.
HELD_PART = 0.9


class TuneError(Exception):
    pass


def parse_note(word):
    pitches, sep, eighths = word.partition(":")
    if not sep or not eighths.isdigit() or int(eighths) == 0:
        raise TuneError(f'"{word}" is not NOTE:EIGHTHS')
    try:
        numbers = [int(p) for p in pitches.split("+")]
    except ValueError:
        raise TuneError(f'"{word}" has a note that is not a number') from None
    if any(n < 0 or n > 127 for n in numbers):
        raise TuneError(f'"{word}" has a note outside 0..127')
    return [n for n in numbers if n != 0], int(eighths)


def read_tune(path):
    tempo, voices = None, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            try:
                if words[0] == "tempo":
                    if len(words) != 2 or not words[1].isdigit() or not 20 <= int(words[1]) <= 300:
                        raise TuneError("tempo wants one number of beats a minute, 20 to 300")
                    tempo = int(words[1])
                elif words[0] == "voice":
                    if len(words) != 4 or not words[2].isdigit() or not words[3].isdigit():
                        raise TuneError("voice wants NAME PROGRAM VELOCITY")
                    program, velocity = int(words[2]), int(words[3])
                    if program > 127 or not 1 <= velocity <= 127:
                        raise TuneError("program must be 0..127 and velocity 1..127")
                    voices.append({"name": words[1], "program": program, "velocity": velocity, "notes": []})
                else:
                    if not voices:
                        raise TuneError("notes before the first voice")
                    voices[-1]["notes"] += [parse_note(w) for w in words if w != "|"]
            except TuneError as e:
                raise TuneError(f"{path}:{number}: {e}") from None
    if tempo is None or not voices:
        raise TuneError(f"{path}: needs a tempo and at least one voice")
    if len(voices) > 9:
        raise TuneError(f"{path}: at most 9 voices (channel 10 is the drums)")
    lengths = {v["name"]: sum(e for _, e in v["notes"]) for v in voices}
    if len(set(lengths.values())) != 1:
        raise TuneError(f"{path}: the voices differ in length (eighths): {lengths}")
    return tempo, voices, lengths[voices[0]["name"]]


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track_events(tempo, voices, pass_eighths, passes):
    # (tick, order, bytes): at one tick, notes end before new ones start.
    events = [(0, 0, b"\xff\x51\x03" + struct.pack(">I", 60_000_000 // tempo)[1:])]
    for channel, voice in enumerate(voices):
        events.append((0, 1, bytes([0xC0 | channel, voice["program"]])))
        for p in range(passes):
            tick = p * pass_eighths * TICKS_PER_EIGHTH
            for pitches, eighths in voice["notes"]:
                slot = eighths * TICKS_PER_EIGHTH
                for n in pitches:
                    events.append((tick, 3, bytes([0x90 | channel, n, voice["velocity"]])))
                    events.append((tick + int(slot * HELD_PART), 2, bytes([0x80 | channel, n, 0])))
                tick += slot
    # A bar of silence after the last pass leaves room for the last notes to ring out.
    end = (passes * pass_eighths + 8) * TICKS_PER_EIGHTH
    events.append((end, 4, b"\xff\x2f\x00"))
    events.sort(key=lambda e: (e[0], e[1]))
    data, last = bytearray(), 0
    for tick, _, message in events:
        data += variable_length(tick - last) + message
        last = tick
    return bytes(data)


def main():
    if len(sys.argv) != 4 or not sys.argv[3].isdigit() or int(sys.argv[3]) < 1:
        sys.exit("usage: tune_to_midi.py TUNE.txt OUT.mid PASSES")
    try:
        tempo, voices, pass_eighths = read_tune(sys.argv[1])
    except (OSError, UnicodeDecodeError, TuneError) as e:
        sys.exit(str(e))
    track = track_events(tempo, voices, pass_eighths, int(sys.argv[3]))
    with open(sys.argv[2], "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
    print(f"{pass_eighths * 30 / tempo:.6f}")


if __name__ == "__main__":
    main()
