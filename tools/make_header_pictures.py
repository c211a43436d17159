#!/usr/bin/env python3
"""Writes the header bars of the collection's rarity groups and the trophies'
categories (Data/Sprites/Collection, Data/Sprites/Trophies): rounded bars in a
top-to-bottom shade of each group's colour, at the size the lists lay them out.
Run from the repository root; the files are committed."""
import struct
import zlib
from pathlib import Path

WIDTH, HEIGHT, RADIUS = 800, 56, 14

COLLECTION = {
    "HeaderCommon": (0.62, 0.82, 0.55),
    "HeaderRare": (0.50, 0.70, 0.95),
    "HeaderEpic": (0.75, 0.55, 0.92),
    "HeaderEvents": (0.96, 0.72, 0.35),
}
TROPHIES = {
    "HeaderRides": (0.85, 0.45, 0.30),
    "HeaderMascots": (0.80, 0.50, 0.70),
    "HeaderShops": (0.90, 0.65, 0.30),
    "HeaderVisitors": (0.45, 0.65, 0.85),
    "HeaderPark": (0.55, 0.36, 0.18),
    "HeaderDecorations": (0.45, 0.70, 0.40),
    "HeaderTournaments": (0.85, 0.70, 0.25),
}


def inside(x, y):
    # Distance test against the rounded corners; the straight parts are inside.
    cx = min(max(x + 0.5, RADIUS), WIDTH - RADIUS)
    cy = min(max(y + 0.5, RADIUS), HEIGHT - RADIUS)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= RADIUS ** 2


def bar(colour):
    rows = []
    for y in range(HEIGHT):
        shade = 1.1 - 0.35 * y / (HEIGHT - 1)  # lighter at the top
        row = bytearray([0])  # no filter
        for x in range(WIDTH):
            if not inside(x, y):
                row += bytes(4)
                continue
            edge = not (inside(x - 3, y) and inside(x + 3, y) and inside(x, y - 3) and inside(x, y + 3))
            k = shade * (0.6 if edge else 1.0)
            row += bytes(min(255, int(c * k * 255)) for c in colour) + b"\xff"
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    for folder, bars in (("Collection", COLLECTION), ("Trophies", TROPHIES)):
        out = Path("Data/Sprites") / folder
        out.mkdir(parents=True, exist_ok=True)
        for name, colour in bars.items():
            (out / (name + ".png")).write_bytes(png(bar(colour)))


if __name__ == "__main__":
    main()
