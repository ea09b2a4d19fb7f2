#!/usr/bin/env python3
"""Draws the icons of the canvas view's own actions (zooming in and out, to
the selection and to one screen pixel per canvas pixel, the navigator, and
the three display modes) as PNG files, each at its size and at twice its
size ("@2x"), in the light grey line style of the other tool bar icons. Run
from the repository root; the files are committed, so the build never runs
this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_shell_pictures import emit, in_polygon, layered, seg_dist, LIGHT, WHITE  # noqa: E402

OUT = "widgets/canvas/view/resources"
DIM = (140, 140, 140, 255)
BLUE = (40, 150, 230, 255)


def magnifier(cx=0.42, cy=0.42, r=0.27, width=0.08):
    """A lens ring with its handle toward the bottom right."""
    def shader(u, v):
        if abs(math.hypot(u - cx, v - cy) - r) <= width / 2:
            return LIGHT
        k = r / math.sqrt(2)
        if seg_dist(u, v, (cx + k, cy + k), (0.9, 0.9)) <= width * 0.75:
            return LIGHT
        return None
    return shader


def lens_mark(kind, cx=0.42, cy=0.42):
    """What the lens shows: "+", "-" or "1:1"."""
    def shader(u, v):
        w = 0.035
        if kind in "+-" and abs(v - cy) <= w and abs(u - cx) <= 0.13:
            return LIGHT
        if kind == "+" and abs(u - cx) <= w and abs(v - cy) <= 0.13:
            return LIGHT
        if kind == "1:1":
            for x in (cx - 0.1, cx + 0.1):
                if abs(u - x) <= 0.028 and abs(v - cy) <= 0.12:
                    return LIGHT
            for y in (cy - 0.05, cy + 0.05):
                if math.hypot(u - cx, v - y) <= 0.028:
                    return LIGHT
        return None
    return shader


def dashed_rect(left, top, right, bottom, width, colour, dash=0.1):
    def shader(u, v):
        on_h = left <= u <= right and (abs(v - top) <= width / 2 or abs(v - bottom) <= width / 2)
        on_v = top <= v <= bottom and (abs(u - left) <= width / 2 or abs(u - right) <= width / 2)
        if on_h and int((u - left) / dash) % 2 == 0:
            return colour
        if on_v and int((v - top) / dash) % 2 == 0:
            return colour
        return None
    return shader


def zoom_to_selection():
    # A dashed selection frame with a small magnifier over its corner.
    return layered(magnifier(0.58, 0.58, 0.17, 0.07), dashed_rect(0.08, 0.08, 0.62, 0.62, 0.06, LIGHT, 0.107))


def navigator():
    """A small map of the canvas: a frame with a few panels in it and the
    blue rectangle of the part that the view shows."""
    def shader(u, v):
        if 0.42 <= u <= 0.82 and 0.34 <= v <= 0.66:
            edge = min(u - 0.42, 0.82 - u, v - 0.34, 0.66 - v)
            if edge <= 0.05:
                return BLUE
        frame = min(u - 0.06, 0.94 - u, v - 0.16, 0.84 - v)
        if 0 <= frame <= 0.055:
            return LIGHT
        for x, y in ((0.18, 0.28), (0.3, 0.28), (0.18, 0.44), (0.3, 0.44), (0.18, 0.6)):
            if x <= u <= x + 0.09 and y <= v <= y + 0.11:
                return DIM
        return None
    return shader


def pointer(mirrored=False):
    """The arrow pointer of editing, pointing up to the left (or, seen from
    behind, up to the right)."""
    points = [(0.22, 0.12), (0.22, 0.78), (0.38, 0.62), (0.5, 0.88), (0.6, 0.83), (0.48, 0.58), (0.7, 0.58)]
    if mirrored:
        points = [(1 - x, y) for x, y in points]
    edges = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]

    def shader(u, v):
        if any(seg_dist(u, v, a, b) <= 0.04 for a, b in edges):
            return LIGHT
        if in_polygon(u, v, points):
            return (60, 60, 60, 255)
        return None
    return shader


def rear_edit():
    # The pointer seen from behind, with a turn arrow beneath it.
    def arc(u, v):
        r = math.hypot(u - 0.36, v - 0.64)
        angle = math.degrees(math.atan2(v - 0.64, u - 0.36))
        if abs(r - 0.24) <= 0.035 and 20 <= angle <= 160:
            return BLUE
        if in_polygon(u, v, [(0.06, 0.56), (0.22, 0.6), (0.08, 0.74)]):
            return BLUE
        return None
    return layered(pointer(True), arc)


def heat_map():
    """A three by three block of panels coloured from cool to hot."""
    colours = [(40, 90, 220, 255), (40, 200, 200, 255), (60, 200, 60, 255),
               (230, 220, 40, 255), (240, 140, 30, 255), (225, 40, 40, 255)]

    def shader(u, v):
        for row in range(3):
            for col in range(3):
                x, y = 0.08 + col * 0.29, 0.08 + row * 0.29
                if x <= u <= x + 0.26 and y <= v <= y + 0.26:
                    return colours[min(5, row + col + (1 if row == 2 else 0))]
        return None
    return shader


def main():
    emit(OUT, "icons/zoom_in_16x16.png", (16, 16), layered(lens_mark("+"), magnifier()))
    emit(OUT, "icons/zoom_out_16x16.png", (16, 16), layered(lens_mark("-"), magnifier()))
    emit(OUT, "icons/zoom_1_to_1_22x22.png", (22, 22), layered(lens_mark("1:1"), magnifier()))
    emit(OUT, "icons/zoom_to_selection_22x22.png", (22, 22), zoom_to_selection())
    emit(OUT, "icons/navigator_22x22.png", (22, 22), navigator())
    emit(OUT, "icons/edit_mode_22x22.png", (22, 22), pointer())
    emit(OUT, "icons/rear_edit_mode_22x22.png", (22, 22), rear_edit())
    emit(OUT, "icons/heat_map_mode_22x22.png", (22, 22), heat_map())


if __name__ == "__main__":
    main()
