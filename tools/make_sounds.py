#!/usr/bin/env python3
"""Synthesises the game's sound files.

Every sound id of the sound player (Game/services/sound/SoundManager.cpp) names
files under "_Core/ArtAssets/Audio/"; this writes one short WAV for each of
them under Data/, with the same folder and name (".wav" in place of the named
extension: the sound player finds the file by its name). The sounds are
simple tones, chords and filtered noise made here, deterministic per file
name, so running the script again gives the same bytes.

    tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import os
import random
import re
import struct
import wave
import zlib

RATE = 16000
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE_SOURCE = os.path.join(ROOT, "Game", "core", "sound", "SoundManager.cpp")
AUDIO_FOLDER = "_Core/ArtAssets/Audio/"


def table():
    """(folder, file) pairs of the sound table, in its order, without repeats."""
    text = open(TABLE_SOURCE, encoding="utf-8").read()
    rows = re.findall(r'\{"([^"]+)", "([^"]+/)", \{([^}]*)\}\}', text)
    seen, out = set(), []
    for _sid, folder, files in rows:
        for f in re.findall(r'"([^"]+)"', files):
            if (folder, f) not in seen:
                seen.add((folder, f))
                out.append((folder, f))
    return out


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def env(i, n, attack=0.01, release=0.3):
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / (release * total)) if release > 0 else 1.0
    return max(0.0, a * r)


def tone(freq, seconds, shape="sine", decay=0.0, vibrato=0.0, sweep=0.0, amp=0.5):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + sweep * t / max(seconds, 1e-6)) * (1 + vibrato * math.sin(2 * math.pi * 6 * t))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "saw":
            v = ((phase / math.pi) % 2) - 1
            v *= 0.6
        else:  # triangle
            v = 2 * abs(((phase / math.pi) % 2) - 1) - 1
        k = math.exp(-decay * t) if decay else 1.0
        out.append(v * k * amp * env(i, n, 0.005, 0.2))
    return out


def noise(seconds, rng, smooth=0.2, amp=0.4, decay=0.0, wobble=0.0):
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        t = i / RATE
        last += smooth * (rng.uniform(-1, 1) - last)
        k = math.exp(-decay * t) if decay else 1.0
        w = 1 + wobble * math.sin(2 * math.pi * 3 * t)
        out.append(last * amp * k * w * env(i, n, 0.02, 0.2))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def arpeggio(base, steps, each, shape="triangle", amp=0.45):
    return seq(*[tone(note(base + s), each, shape, decay=4, amp=amp) for s in steps])


def music(name, rng):
    bpm = int(re.search(r"(\d+)bpm", name).group(1)) if "bpm" in name else 120
    minor = bool(re.search(r"_[A-G]m_", name))
    key = {"C": 3, "A": 0}.get(re.search(r"_([A-G])m?_", name).group(1), 3) - 12
    beat = 60.0 / bpm
    chords = [[0, 3, 7], [8, 12, 15], [3, 7, 10], [10, 14, 17]] if minor else [[0, 4, 7], [7, 11, 14], [9, 12, 16], [5, 9, 12]]
    bars = []
    for chord in chords:
        pad = mix(*[tone(note(key + c), beat * 4, "sine", amp=0.12) for c in chord])
        bass = seq(*[tone(note(key + chord[0] - 12), beat, "triangle", decay=3, amp=0.3) for _ in range(4)])
        melody = seq(*[tone(note(key + 12 + rng.choice(chord)), beat / 2, "square", decay=6, amp=0.12) for _ in range(8)])
        bars.append(mix(pad, bass, melody))
    # Two bars of the progression would cut it: all four make a loop that returns home.
    return seq(*bars)


def effect(folder, stem, rng, variant):
    s = stem.lower()
    v = variant * 2  # variants sit a little apart in pitch
    if "note" in s and folder.endswith("Gameplay/") and re.search(r"note\d+$", s):
        idx = int(re.search(r"(\d+)$", s).group(1))
        scale = [0, 2, 4, 7, 9, 12] if "pyramid" not in s else [0, 1, 4, 5, 7, 8]
        return tone(note(scale[(idx - 1) % 6]), 0.4, "triangle", decay=6)
    if "_voice" in s:
        base = {"anger": -5, "hunger": -2, "nausea": -7, "thrill": 5, "cute": 9, "fun": 3}.get(
            next((k for k in ("anger", "hunger", "nausea", "thrill", "cute", "fun") if k in s), ""), 0)
        f = note(base + v - 5)
        return mix(tone(f, 0.35, "saw", vibrato=0.03, sweep=0.15, amp=0.3), tone(f * 2.5, 0.35, "sine", amp=0.1))
    if folder.endswith("UI/"):
        if "open" in s or "popup" in s:
            return tone(note(3 + v), 0.15, "sine", sweep=0.8)
        if "close" in s or "cancel" in s:
            return tone(note(10 + v), 0.15, "sine", sweep=-0.5)
        if "get" in s:
            return arpeggio(12 + v, [0, 4, 7, 12], 0.06, "sine")
        if "stash" in s:
            return tone(note(-17), 0.2, "triangle", decay=12, amp=0.6)
        return arpeggio(3 + v, [0, 7], 0.07, "triangle")
    if folder.endswith("Ambients/"):
        if "engine" in s or "helicopter" in s or "jets" in s:
            return mix(tone(note(-33 + v), 1.2, "saw", vibrato=0.05, amp=0.25), noise(1.2, rng, 0.05, 0.15, wobble=0.5))
        if "firework" in s:
            return mix(noise(0.8, rng, 0.6, 0.6, decay=5), tone(note(-24), 0.8, "sine", decay=8, amp=0.4))
        if "buildready" in s:
            return arpeggio(0, [0, 4, 7, 12], 0.1)
        if "hottub" in s:
            # Water bubbling: soft rising blips over a low hiss, loopable.
            bubbles = seq(*[seq(tone(note(rng.randint(0, 9)), 0.05, "sine", sweep=0.8, decay=25, amp=0.3),
                                silence(rng.choice((0.06, 0.11, 0.17)))) for _ in range(12)])
            return mix(noise(1.6, rng, 0.05, 0.12), bubbles)
        return mix(noise(1.5, rng, 0.08, 0.3, wobble=0.3), tone(note(-12 + rng.randint(0, 7)), 1.5, "sine", amp=0.08))
    if folder.endswith("Gacha/"):
        rank = next((i for i, k in enumerate(("common", "rare", "epic", "event")) if k in s), -1)
        if rank >= 0:
            return arpeggio(rank * 2, [0, 4, 7, 12, 16][: 3 + rank // 2 + 1], 0.08, "triangle")
        if "lands" in s:
            return mix(tone(note(-24), 0.3, "sine", decay=10, amp=0.6), noise(0.3, rng, 0.5, 0.3, decay=12))
        return tone(note(v), 0.5, "sine", vibrato=0.02, sweep=1.0, amp=0.35)
    if folder.endswith("Special/"):
        if "ghost" in s:
            return tone(note(-17 + v), 0.7, "sine", vibrato=0.08, sweep=-0.3)
        return tone(note(5 + v), 0.5, "square", vibrato=0.15, sweep=0.5, amp=0.3)
    # Gameplay
    if "win" in s:
        return arpeggio(v, [0, 4, 7, 12, 16, 19], 0.1)
    if "loose" in s:
        return arpeggio(0, [12, 8, 5, 0], 0.15, "saw", amp=0.3)
    if "jingle" in s or "welcome" in s:
        return seq(arpeggio(v, [0, 4, 7], 0.1), tone(note(12 + v), 0.3, "triangle", decay=3))
    if "flash" in s:
        return mix(noise(0.15, rng, 0.9, 0.5, decay=30), tone(note(24 + v), 0.1, "sine", decay=40))
    if "honk" in s:
        return mix(tone(note(-9), 0.35, "square", amp=0.3), tone(note(-5), 0.35, "square", amp=0.2))
    if "puking" in s:
        return mix(noise(0.5, rng, 0.15, 0.4), tone(note(-20 + v), 0.5, "saw", sweep=-0.4, amp=0.2))
    if "roulette" in s:
        return seq(*[seq(tone(note(7 + v), 0.03, "square", decay=60, amp=0.3), silence(0.05)) for _ in range(6)])
    if "builder" in s:
        return mix(noise(0.6, rng, 0.1, 0.3, wobble=0.8), tone(note(-20 + v), 0.6, "saw", sweep=0.3 if "takeoff" in s else -0.3, amp=0.2))
    if "counter" in s:
        return tone(note(12 + v), 0.08, "sine", decay=30)
    return arpeggio(v, [0, 5, 9], 0.08)


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-6, max(abs(x) for x in samples))
    scale = min(1.0, 0.9 / peak) * 32767
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x)) * scale)) for x in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "Data"), help="the Data folder to write into")
    args = parser.parse_args()
    entries = table()
    for folder, filename in entries:
        stem = os.path.splitext(filename)[0]
        rng = random.Random(zlib.crc32((folder + filename).encode()))
        m = re.search(r"_(\d+)$", stem) or re.search(r"(\d+)$", stem)
        variant = (int(m.group(1)) - 1) % 7 if m else 0
        samples = music(stem, rng) if folder == "Music/" else effect(folder, stem, rng, variant)
        write(os.path.join(args.out, AUDIO_FOLDER, folder, stem + ".wav"), samples)
    print(f"{len(entries)} sounds written under {os.path.join(args.out, AUDIO_FOLDER)}")


if __name__ == "__main__":
    main()
