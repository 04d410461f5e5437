#!/usr/bin/env python3
"""Writes refresh.wav, the traffic light's sound after a refreshed test step:
two falling tones with soft ends, mono 16-bit PCM at 22,050 Hz, 0.74 s.
Our own sound; run it again to rebuild the file byte for byte."""
import math
import os
import struct
import wave

RATE = 22050
LENGTH = 0.74


def sample(i):
    t = i / RATE
    tone = 880.0 if t < LENGTH / 2 else 660.0
    local = t if t < LENGTH / 2 else t - LENGTH / 2
    envelope = min(1.0, local / 0.01) * math.exp(-5.0 * local)
    return int(12000 * envelope * math.sin(2 * math.pi * tone * t))


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "refresh.wav")
    count = int(RATE * LENGTH)
    frames = b"".join(struct.pack("<h", sample(i)) for i in range(count))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
