#!/usr/bin/env python3
"""Draws the icons of the discovered panels browser's actions as PNG files,
each at its size and at twice its size ("@2x"): the root node (a box with
four ports) to configure (with a gear), to copy the configuration of (with
two sheets) and to paste it into (with a clipboard), a panel whose
provenance is asked for (with an information badge), and the colouring of
the panel strings (three panels joined by a coloured run). Run from the
repository root; the files are committed, so the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_shell_pictures import emit, outlined, layered, seg_dist, LIGHT, WHITE  # noqa: E402

ROOT = "widgets/discovery/resources"

BODY = (90, 96, 104, 255)
PORT = (30, 30, 34, 255)
BLUE = (0, 121, 191, 255)
ORANGE = (255, 128, 0, 255)
GREEN = (50, 170, 80, 255)
DARK = (40, 40, 44, 255)


def root_node(u, v):
    """A box in the upper left part with four dark ports along its front."""
    if not (0.04 <= u <= 0.74 and 0.1 <= v <= 0.6):
        return None
    if u <= 0.09 or u >= 0.69 or v <= 0.15 or v >= 0.55:
        return LIGHT
    for k in range(4):
        x = 0.16 + k * 0.13
        if x <= u <= x + 0.08 and 0.38 <= v <= 0.48:
            return PORT
    if 0.16 <= u <= 0.3 and 0.22 <= v <= 0.28:
        return GREEN
    return BODY


def with_outline(badge):
    """The badge with a dark rim, so that it stands apart from what is under it."""
    return outlined(badge, DARK)


def gear(u, v):
    cx, cy = 0.7, 0.7
    x, y = u - cx, v - cy
    r = math.hypot(x, y)
    if r <= 0.08:
        return None
    angle = math.degrees(math.atan2(y, x)) % 45
    outer = 0.27 if (angle < 14 or angle > 31) else 0.2
    return WHITE if r <= outer else None


def sheets(u, v):
    """Two overlapping sheets, the front one filled."""
    front = 0.58 <= u <= 0.94 and 0.5 <= v <= 0.96
    if front:
        edge = u <= 0.63 or u >= 0.89 or v <= 0.55 or v >= 0.91
        return WHITE if edge else BLUE
    back = 0.44 <= u <= 0.8 and 0.36 <= v <= 0.82
    if back and (u <= 0.49 or u >= 0.75 or v <= 0.41 or v >= 0.77):
        return WHITE
    return None


def clipboard(u, v):
    """A board with a clip and a sheet on it."""
    if 0.64 <= u <= 0.82 and 0.38 <= v <= 0.48:
        return LIGHT
    if 0.46 <= u <= 0.98 and 0.42 <= v <= 0.98:
        if 0.53 <= u <= 0.91 and 0.52 <= v <= 0.92:
            return WHITE
        return ORANGE
    return None


def panel(u, v):
    """A square panel of LEDs: a dark tile with a grid of light dots."""
    if not (0.06 <= u <= 0.7 and 0.06 <= v <= 0.7):
        return None
    if u <= 0.1 or u >= 0.66 or v <= 0.1 or v >= 0.66:
        return LIGHT
    gx = (u - 0.1) / 0.56 * 4 % 1
    gy = (v - 0.1) / 0.56 * 4 % 1
    if math.hypot(gx - 0.5, gy - 0.5) <= 0.22:
        return LIGHT
    return BODY


def information(u, v):
    """A blue disc with a white "i"."""
    cx, cy = 0.72, 0.72
    if math.hypot(u - cx, v - cy) > 0.26:
        return None
    if math.hypot(u - cx, v - (cy - 0.12)) <= 0.045:
        return WHITE
    if abs(u - cx) <= 0.04 and cy - 0.04 <= v <= cy + 0.16:
        return WHITE
    return BLUE


def strings(u, v):
    """Three panels in a row joined by a coloured run through them."""
    run = [((0.1, 0.5), (0.9, 0.5))]
    for a, b in run:
        if seg_dist(u, v, a, b) <= 0.06:
            return ORANGE
    for k, colour in enumerate((ORANGE, GREEN, BLUE)):
        x = 0.04 + k * 0.33
        if x <= u <= x + 0.26 and 0.3 <= v <= 0.7:
            if u <= x + 0.04 or u >= x + 0.22 or v <= 0.34 or v >= 0.66:
                return colour
            return BODY
    return None


def main():
    emit(ROOT, "icons/root_node_configure_22x22.png", (22, 22), layered(with_outline(gear), root_node))
    emit(ROOT, "icons/root_node_copy_22x22.png", (22, 22), layered(with_outline(sheets), root_node))
    emit(ROOT, "icons/root_node_paste_22x22.png", (22, 22), layered(with_outline(clipboard), root_node))
    emit(ROOT, "icons/get_panel_provenance_22x22.png", (22, 22), layered(with_outline(information), panel))
    emit(ROOT, "icons/highlight_strings_22x22.png", (22, 22), strings)


if __name__ == "__main__":
    main()
