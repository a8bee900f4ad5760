#!/usr/bin/env python3
"""Builds the game's sound effects and title music (data/sound).

Everything is synthesised here from a few soft timbres (a marimba-like bar,
a small bell, a warm pad and a round bass), written as WAV and then
finished by sox: reverb, normalisation and OGG Vorbis encoding.

The title music is made to loop without a seam: every note that rings past
the end of the loop wraps round to its start, and the reverb runs over three
copies of the loop of which the middle one is kept, so the last sample leads
straight into the first.

Usage: effects.py OUTDIR [WORKDIR]
"""

import array
import functools
import math
import os
import wave

from soundtool import main, run

RATE = 44100
EFFECT_PEAK = -1.0    # dBFS, every effect
MUSIC_PEAK = -6.0     # dBFS, the title music (played at 0.75 under the effects)

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """Equal-tempered frequency of a note name such as "C5" or "A4"."""
    semitone = NOTE_NAMES[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2.0 ** ((semitone + 12 * (octave + 1) - 69) / 12.0)


# [SECTION] Timbres: each returns the samples of one note, starting at zero.

def partials(f0, seconds, parts, attack):
    """Sum of decaying sines: parts is a list of (ratio, amplitude, decay s)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    attack_n = max(1, int(attack * RATE))
    for ratio, amp, decay in parts:
        f = f0 * ratio
        if f >= RATE * 0.45:
            continue
        step = 2.0 * math.pi * f / RATE
        fall = math.exp(-1.0 / (decay * RATE))
        c, s = 1.0, 0.0                       # rotating phasor: cos, sin
        cs, sn = math.cos(step), math.sin(step)
        g = amp
        for i in range(n):
            out[i] += g * s
            c, s = c * cs - s * sn, s * cs + c * sn
            g *= fall
    for i in range(min(attack_n, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / attack_n)
    return release(out, 0.02)


def release(x, seconds):
    n = min(len(x), int(seconds * RATE))
    for i in range(n):
        x[len(x) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return x


@functools.lru_cache(maxsize=None)
def marimba(note, seconds=1.6, velocity=1.0):
    """A soft wooden bar: fundamental, its fourth partial and a touch of octave."""
    return [velocity * s for s in partials(freq(note), seconds, [
        (1.0, 0.80, 0.55), (2.0, 0.10, 0.25), (3.98, 0.16, 0.07), (9.1, 0.03, 0.02),
    ], attack=0.004)]


@functools.lru_cache(maxsize=None)
def bell(note, seconds=2.0, velocity=1.0):
    """A small glassy bell, for the bright moments."""
    return [velocity * s for s in partials(freq(note), seconds, [
        (1.0, 0.60, 0.90), (2.0, 0.25, 0.50), (2.76, 0.12, 0.30), (5.4, 0.05, 0.12),
    ], attack=0.003)]


@functools.lru_cache(maxsize=None)
def bass(note, seconds=2.5, velocity=1.0):
    """A round plucked bass: almost a pure sine with a little warmth."""
    return [velocity * s for s in partials(freq(note), seconds, [
        (1.0, 0.9, 1.1), (2.0, 0.18, 0.4), (3.0, 0.05, 0.2),
    ], attack=0.012)]


@functools.lru_cache(maxsize=None)
def pad(notes, seconds, swell=1.2):
    """A warm, slowly swelling chord; slightly detuned pairs make it breathe."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for name in notes:
        for detune in (-0.0025, 0.0025):
            f = freq(name) * (1.0 + detune)
            for ratio, amp in ((1.0, 1.0), (2.0, 0.22), (3.0, 0.06)):
                step = 2.0 * math.pi * f * ratio / RATE
                c, s = 1.0, 0.0
                cs, sn = math.cos(step), math.sin(step)
                for i in range(n):
                    out[i] += amp * s
                    c, s = c * cs - s * sn, s * cs + c * sn
    swell_n = int(swell * RATE)
    for i in range(n):
        rise = min(1.0, i / swell_n)
        fall = min(1.0, (n - 1 - i) / swell_n)
        env = math.sin(0.5 * math.pi * rise) * math.sin(0.5 * math.pi * fall)
        out[i] *= env / (2.0 * len(notes))
    return out


# [SECTION] Mixing and output

def place(track, samples, start_s, gain=1.0, wrap=False):
    """Adds samples into track from start_s seconds; with wrap, past the end
    continues at the start."""
    start = int(round(start_s * RATE))
    n = len(track)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        track[j] += gain * s


def write_wav(path, left, right=None):
    peak = max(1e-9, max(abs(s) for s in left + (right or [])))
    scale = 0.5 / peak                      # headroom for sox's reverb
    with wave.open(path, "wb") as w:
        w.setnchannels(2 if right else 1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        if right:
            frames = array.array("h", (0 for _ in range(2 * len(left))))
            frames[0::2] = array.array("h", (int(s * scale * 32767) for s in left))
            frames[1::2] = array.array("h", (int(s * scale * 32767) for s in right))
        else:
            frames = array.array("h", (int(s * scale * 32767) for s in left))
        w.writeframes(frames.tobytes())


def encode(wav, ogg, peak_db, effects=()):
    """Finishes a WAV with sox effects, a peak level and Vorbis encoding."""
    run(["sox", "-R", wav, "-C", "5", ogg] + list(effects) + ["gain", "-n", str(peak_db)])


# [SECTION] The effects

def click():
    """A short, soft wooden tick, well under 80 ms."""
    x = partials(1350.0, 0.045, [(1.0, 1.0, 0.008), (2.71, 0.35, 0.004)], attack=0.0008)
    return x


def start():
    """A rising, welcoming arpeggio: the game begins."""
    track = [0.0] * int(1.5 * RATE)
    for k, note in enumerate(("C5", "E5", "G5", "C6")):
        place(track, marimba(note, 1.5 - 0.09 * k, 0.9), 0.09 * k)
    place(track, bell("G6", 1.2, 0.25), 0.27)
    return release(track, 0.25)


def good():
    """Bright and quick: two bell notes up a fourth, with a sparkle."""
    track = [0.0] * int(0.9 * RATE)
    place(track, bell("G5", 0.9, 0.8), 0.0)
    place(track, bell("C6", 0.8, 1.0), 0.08)
    place(track, bell("E6", 0.8, 0.45), 0.08)
    return release(track, 0.35)


def bad():
    """Gentle, not harsh: two soft low notes stepping down."""
    track = [0.0] * int(0.75 * RATE)
    place(track, marimba("E4", 0.75, 0.9), 0.0)
    place(track, marimba("C4", 0.62, 1.0), 0.13)
    place(track, bass("C3", 0.62, 0.5), 0.13)
    return release(track, 0.25)


def lost():
    """Game over: a slow descending phrase settling on a quiet chord."""
    track = [0.0] * int(2.8 * RATE)
    for t, note in ((0.0, "G4"), (0.32, "E4"), (0.64, "D4"), (1.00, "C4")):
        place(track, marimba(note, 2.8 - t, 0.9), t)
    place(track, bass("C3", 1.8, 0.6), 1.00)
    place(track, pad(("C4", "G4", "E5"), 1.8, swell=0.5), 1.00, 0.35)
    return release(track, 0.6)


# [SECTION] The title music

TEMPO = 72.0                    # beats per minute
BEAT = 60.0 / TEMPO
BAR = 4 * BEAT

CHORDS = [  # one per bar: pad notes and bass root
    (("C4", "E4", "G4"), "C3"), (("A3", "C4", "E4"), "A2"),
    (("F3", "A3", "C4"), "F2"), (("G3", "B3", "D4"), "G2"),
    (("C4", "E4", "G4"), "C3"), (("G3", "B3", "E4"), "E2"),
    (("F3", "A3", "C4"), "F2"), (("G3", "B3", "D4"), "G2"),
] * 2

# The melody keeps to the C major pentatonic scale (C D E G A):
# one list of (beat, length in beats, note) per bar; 16 bars.
MELODY = [
    [(0, 1, "E5"), (1, 1, "G5"), (2, 0.5, "A5"), (2.5, 0.5, "G5"), (3, 1, "E5")],
    [(0, 1.5, "C5"), (1.5, 0.5, "D5"), (2, 2, "E5")],
    [(0, 1, "A4"), (1, 1, "C5"), (2, 1, "D5"), (3, 1, "C5")],
    [(0, 1.5, "D5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 1, "G4")],
    [(0, 1, "E5"), (1, 1, "G5"), (2, 1, "C6"), (3, 1, "A5")],
    [(0, 2, "G5"), (2, 1, "E5"), (3, 1, "D5")],
    [(0, 1, "C5"), (1, 0.5, "A4"), (1.5, 0.5, "C5"), (2, 1, "D5"), (3, 1, "E5")],
    [(0, 3, "D5"), (3, 1, "G4")],
    [(0, 0.5, "G5"), (0.5, 0.5, "A5"), (1, 0.5, "G5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 1, "C5")],
    [(0, 1, "E5"), (1, 1, "A4"), (2, 2, "C5")],
    [(0, 1, "A5"), (1, 1, "G5"), (2, 1, "E5"), (3, 1, "D5")],
    [(0, 2, "E5"), (2, 2, "D5")],
    [(0, 1, "C5"), (1, 1, "E5"), (2, 1, "G5"), (3, 0.5, "A5"), (3.5, 0.5, "G5")],
    [(0, 3, "E5"), (3, 1, "G5")],
    [(0, 1, "A5"), (1, 0.5, "G5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 1, "C5")],
    [(0, 3, "D5"), (3, 1, "G4")],
]

# A quiet bell echoes the melody's long notes an octave up in the second half.
ECHO_BARS = range(8, 16)


def up_octave(note):
    return note[:-1] + str(int(note[-1]) + 1)


def music():
    """One loop of the title music, in stereo; returns (left, right)."""
    n = int(round(len(MELODY) * BAR * RATE))
    left, right = [0.0] * n, [0.0] * n
    for bar, (chord, root) in enumerate(CHORDS):
        t = bar * BAR
        body = pad(chord, BAR + 1.6, swell=1.0)
        place(left, body, t - 0.6, 0.30, wrap=True)
        place(right, body, t - 0.6, 0.30, wrap=True)
        low = bass(root, BAR, 0.55)
        for beat in (0, 2.5):
            place(left, low, t + beat * BEAT, 0.8, wrap=True)
            place(right, low, t + beat * BEAT, 0.8, wrap=True)
    for bar, notes in enumerate(MELODY):
        for beat, length, note in notes:
            t = bar * BAR + beat * BEAT
            # Notes on the beat a little louder than those between.
            velocity = 0.85 if beat == int(beat) else 0.7
            tone = marimba(note, max(1.2, length * BEAT + 0.9), velocity)
            place(left, tone, t, 0.60, wrap=True)
            place(right, tone, t + 0.012, 0.45, wrap=True)
            if bar in ECHO_BARS and length >= 2:
                shine = bell(up_octave(note), 2.5, 0.22)
                place(left, shine, t + BEAT * 0.5, 0.35, wrap=True)
                place(right, shine, t + BEAT * 0.5, 0.50, wrap=True)
    return left, right


def build_music(outdir, workdir):
    left, right = music()
    n = len(left)
    # Three copies through the reverb; the middle one is a seamless loop.
    wav = os.path.join(workdir, "main.wav")
    write_wav(wav, left * 3, right * 3)
    wet = os.path.join(workdir, "main_wet.wav")
    run(["sox", "-R", wav, wet, "reverb", "35", "50", "70", "100", "10", "0",
         "trim", "%ds" % n, "%ds" % n])
    encode(wet, os.path.join(outdir, "main.ogg"), MUSIC_PEAK)


def build(outdir, workdir):
    os.makedirs(outdir, exist_ok=True)
    for name, make in (("click", click), ("start", start), ("good", good),
                       ("bad", bad), ("lost", lost)):
        wav = os.path.join(workdir, name + ".wav")
        write_wav(wav, make())
        room = [] if name == "click" else ["reverb", "20", "50", "40", "100", "0", "0",
                                           "reverse", "fade", "0.12", "reverse"]
        encode(wav, os.path.join(outdir, name + ".ogg"), EFFECT_PEAK, room)
        print("sound:", name + ".ogg")
    build_music(outdir, workdir)
    print("sound: main.ogg")


if __name__ == "__main__":
    main(build, __doc__)
