#!/usr/bin/env python3
"""Writes the cinema's watch-button icons (Data/Sprites/Cinema): a screen with a
play mark, in colour for a plate the player may claim now and in grey for a
plate that waits its turn. Run from the repository root; the files are committed."""
import struct
import zlib
from pathlib import Path

SIZE, RADIUS = 64, 12

ICONS = {
    # name: (screen colour, mark colour)
    "WatchAd": ((0.36, 0.42, 0.86), (1.0, 0.86, 0.30)),
    "WatchAdOff": ((0.55, 0.55, 0.55), (0.82, 0.82, 0.82)),
}


def in_screen(x, y):
    cx = min(max(x + 0.5, RADIUS + 2), SIZE - RADIUS - 2)
    cy = min(max(y + 0.5, RADIUS + 8), SIZE - RADIUS - 8)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= RADIUS ** 2


def in_play_mark(x, y):
    # A triangle pointing right, centred on the screen.
    px, py = x + 0.5 - 24, y + 0.5 - 32
    return 0 <= px <= 20 and abs(py) <= 12 * (1 - px / 20)


def icon(screen, mark):
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # no filter
        for x in range(SIZE):
            if in_play_mark(x, y):
                colour = mark
            elif in_screen(x, y):
                edge = not (in_screen(x - 2, y) and in_screen(x + 2, y) and in_screen(x, y - 2) and in_screen(x, y + 2))
                colour = tuple(c * (0.65 if edge else 1.0) for c in screen)
            else:
                row += bytes(4)
                continue
            row += bytes(min(255, int(c * 255)) for c in colour) + b"\xff"
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = Path("Data/Sprites/Cinema")
    out.mkdir(parents=True, exist_ok=True)
    for name, (screen, mark) in ICONS.items():
        (out / (name + ".png")).write_bytes(png(icon(screen, mark)))


if __name__ == "__main__":
    main()
