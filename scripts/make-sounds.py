#!/usr/bin/env python3
"""Writes the short system sounds of resources/sounds/ (16-bit mono WAV, 22050 Hz): our own tones
for the message kinds and the plain beep."""
import math
import pathlib
import struct
import wave

RATE = 22050

# alias -> list of (frequency in Hz, length in seconds); a frequency of 0 is a pause
SOUNDS = {
    "default": [(880, 0.12)],
    "asterisk": [(988, 0.09), (0, 0.03), (1319, 0.14)],        # information: rising
    "exclamation": [(740, 0.10), (0, 0.04), (740, 0.14)],      # warning: two equal notes
    "hand": [(330, 0.22), (0, 0.03), (247, 0.25)],             # error: low, falling
    "question": [(659, 0.09), (0, 0.03), (880, 0.09), (0, 0.03), (1109, 0.12)],
}


def samples(notes):
    for frequency, seconds in notes:
        count = int(RATE * seconds)
        fade = max(1, int(RATE * 0.008))
        for i in range(count):
            if frequency == 0:
                yield 0
                continue
            envelope = min(1.0, i / fade, (count - i) / fade)
            value = 0.35 * envelope * (math.sin(2 * math.pi * frequency * i / RATE)
                                       + 0.25 * math.sin(4 * math.pi * frequency * i / RATE))
            yield int(max(-1.0, min(1.0, value)) * 32767)


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "resources" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    for alias, notes in SOUNDS.items():
        with wave.open(str(folder / f"{alias}.wav"), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", s) for s in samples(notes)))
        print(f"wrote {alias}.wav")


if __name__ == "__main__":
    main()
