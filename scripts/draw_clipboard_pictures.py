#!/usr/bin/env python3
"""Draws the Copy and Paste action pictures (16 pixels and "@2x") into
widgets/clipboard/resources/icons. Run from the repository root; the files
are committed, so the build never runs this."""

import os
import struct
import zlib

GREY = (208, 208, 208, 255)


def write_png(path, size, pixels):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        raw.extend(pixels[y * size * 4:(y + 1) * size * 4])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def outline(pixels, size, scale, x0, y0, x1, y1, fill=None):
    """A one-unit outline of the rectangle (x0, y0)-(x1, y1) in 16-pixel units."""
    for y in range(y0 * scale, (y1 + 1) * scale):
        for x in range(x0 * scale, (x1 + 1) * scale):
            edge = x < (x0 + 1) * scale or x >= x1 * scale or y < (y0 + 1) * scale or y >= y1 * scale
            colour = GREY if edge else fill
            if colour:
                pixels[(y * size + x) * 4:(y * size + x) * 4 + 4] = bytes(colour)


def draw(name, shapes):
    for scale, suffix in ((1, ""), (2, "@2x")):
        size = 16 * scale
        pixels = bytearray(size * size * 4)
        for shape in shapes:
            outline(pixels, size, scale, *shape)
        write_png("widgets/clipboard/resources/icons/%s_16x16%s.png" % (name, suffix), size, pixels)


CLEAR = (0, 0, 0, 0)
draw("copy", [(1, 1, 9, 11), (6, 4, 14, 14, CLEAR)])
draw("paste", [(2, 2, 13, 14), (5, 1, 10, 4, CLEAR), (6, 7, 12, 15, CLEAR)])
