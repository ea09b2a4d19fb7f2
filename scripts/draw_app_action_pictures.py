#!/usr/bin/env python3
"""Draws the icons of the application object's own actions (saving, closing,
leaving, colour adjustment, deleting, saving the log) as PNG files, each at its
size and at twice its size ("@2x"). Run from the repository root; the files are
committed, so the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_shell_pictures import in_polygon, layered, render, seg_dist, write_png  # noqa: E402

OUT = "main/resources/icons"
PAPER = (236, 240, 245, 255)
EDGE = (70, 90, 115, 255)
BLUE = (40, 120, 215, 255)
RED = (205, 50, 50, 255)
GREEN = (50, 160, 80, 255)


def document(u, v):
    """A sheet with a folded corner, drawn in [0.18, 0.82] x [0.08, 0.92]."""
    if not (0.18 <= u <= 0.82 and 0.08 <= v <= 0.92):
        return None
    if u + (0.92 - v) * 0 > 0.66 and v < 0.08 + (u - 0.66):
        return None
    border = min(u - 0.18, 0.82 - u, v - 0.08, 0.92 - v)
    if border < 0.05:
        return EDGE
    return PAPER


def arrow_down(cx, top, bottom, colour, width=0.12):
    head = [(cx - 0.2, bottom - 0.2), (cx + 0.2, bottom - 0.2), (cx, bottom)]

    def shader(u, v):
        if in_polygon(u, v, head):
            return colour
        if abs(u - cx) <= width / 2 and top <= v <= bottom - 0.15:
            return colour
        return None
    return shader


def cross(cx, cy, size, width, colour):
    a, b = (cx - size, cy - size), (cx + size, cy + size)
    c, d = (cx - size, cy + size), (cx + size, cy - size)

    def shader(u, v):
        if seg_dist(u, v, a, b) <= width / 2 or seg_dist(u, v, c, d) <= width / 2:
            return colour
        return None
    return shader


def lines(u, v):
    for y in (0.3, 0.45, 0.6):
        if 0.3 <= u <= 0.7 and abs(v - y) <= 0.035:
            return EDGE
    return None


def exit_door(u, v):
    # A door frame open to the right with an arrow leaving through it.
    frame = [((0.55, 0.1), (0.15, 0.1)), ((0.15, 0.1), (0.15, 0.9)), ((0.15, 0.9), (0.55, 0.9))]
    for a, b in frame:
        if seg_dist(u, v, a, b) <= 0.06:
            return EDGE
    if in_polygon(u, v, [(0.68, 0.3), (0.95, 0.5), (0.68, 0.7)]):
        return GREEN
    if 0.35 <= u <= 0.72 and abs(v - 0.5) <= 0.07:
        return GREEN
    return None


def colour_wheel(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.44:
        return None
    if d > 0.4:
        return EDGE
    if d < 0.14:
        return (250, 250, 250, 255)
    angle = (math.degrees(math.atan2(v - 0.5, u - 0.5)) + 360) % 360
    return [(220, 60, 60, 255), (60, 180, 80, 255), (60, 100, 220, 255)][int(angle // 120)]


ICONS = {
    "project_save_as": (layered(arrow_down(0.62, 0.45, 0.95, BLUE), document), (16, 32)),
    "project_close": (layered(cross(0.64, 0.7, 0.2, 0.12, RED), document), (16, 32)),
    "exit": (exit_door, (16, 32)),
    "ivra": (colour_wheel, (16, 32)),
    "delete": (cross(0.5, 0.5, 0.32, 0.16, RED), (16,)),
    "log_save": (layered(arrow_down(0.64, 0.5, 0.95, BLUE), lines, document), (22,)),
}


def main():
    for name, (shader, sizes) in ICONS.items():
        for size in sizes:
            for scale, suffix in ((1, ""), (2, "@2x")):
                px = size * scale
                write_png(f"{OUT}/{name}_{size}x{size}{suffix}.png", px, px, render(px, px, shader, 4))


if __name__ == "__main__":
    main()
