#!/usr/bin/env python3
"""Draws the pictures of the test pattern list (64 x 36 pixels and "@2x"
128 x 72) into models/resources/test_patterns. Run from the repository root;
the files are committed, so the build never runs this."""

import os
import struct
import zlib

W, H = 64, 36


def write_png(path, width, height, rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw.extend((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
           + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def solid(colour):
    return lambda x, y, s: colour


def grid(x, y, s):
    return (255, 255, 255) if x % (8 * s) < s or y % (8 * s) < s else (0, 0, 0)


def grid45(x, y, s):
    return (255, 255, 255) if (x + y) % (8 * s) < s or (x - y) % (8 * s) < s else (0, 0, 0)


def checkerboard(x, y, s):
    return (255, 255, 255) if ((x // (6 * s)) + (y // (6 * s))) % 2 == 0 else (0, 0, 0)


def gradient(x, y, s):
    v = int(255 * x / (W * s - 1))
    return (v, v, v)


BARS = [(191, 191, 191), (191, 191, 0), (0, 191, 191), (0, 191, 0), (191, 0, 191), (191, 0, 0), (0, 0, 191)]


def colour_bars(x, y, s):
    full = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0), (255, 0, 255), (255, 0, 0), (0, 0, 255),
            (0, 0, 0)]
    return full[x * 8 // (W * s)]


def smpte_bars(x, y, s):
    width, height = W * s, H * s
    if y < height * 2 // 3:
        return BARS[x * 7 // width]
    if y < height * 3 // 4:
        reverse = [(0, 0, 191), (19, 19, 19), (191, 0, 191), (19, 19, 19), (0, 191, 191), (19, 19, 19),
                   (191, 191, 191)]
        return reverse[x * 7 // width]
    bottom = [(0, 33, 76), (255, 255, 255), (50, 0, 106), (19, 19, 19), (9, 9, 9), (19, 19, 19), (29, 29, 29),
              (19, 19, 19)]
    return bottom[min(x * 8 // width, 7)]


def strobe(x, y, s):
    return (255, 255, 255) if x < W * s // 2 else (0, 0, 0)


def kestrand(x, y, s):
    # Concentric rings on a dark field with a centre cross, for focus and
    # geometry checks.
    cx, cy = W * s / 2, H * s / 2
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    if abs(x + 0.5 - cx) < s or abs(y + 0.5 - cy) < s:
        return (255, 255, 255)
    return (255, 160, 0) if int(d / (4 * s)) % 2 == 0 else (24, 24, 48)


PATTERNS = {
    "kestrand": kestrand,
    "white": solid((255, 255, 255)),
    "red": solid((255, 0, 0)),
    "green": solid((0, 255, 0)),
    "blue": solid((0, 0, 255)),
    "cyan": solid((0, 255, 255)),
    "magenta": solid((255, 0, 255)),
    "yellow": solid((255, 255, 0)),
    "black": solid((0, 0, 0)),
    "grid": grid,
    "grid_45": grid45,
    "checkerboard": checkerboard,
    "gradient": gradient,
    "colour_bars": colour_bars,
    "strobe": strobe,
    "smpte_bars": smpte_bars,
}

for name, draw in PATTERNS.items():
    for scale, suffix in ((1, ""), (2, "@2x")):
        rows = [[draw(x, y, scale) for x in range(W * scale)] for y in range(H * scale)]
        write_png("models/resources/test_patterns/test_pattern_%s%s.png" % (name, suffix), W * scale, H * scale,
                  rows)
