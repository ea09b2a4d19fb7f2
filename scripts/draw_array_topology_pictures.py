#!/usr/bin/env python3
"""Draws the icons of the array tool's walk orders (rows, columns and snakes
over a grid of panels; a ring; spokes and rings of a radial array) as PNG
files at 32 by 32 pixels and at twice that ("@2x"): the panels in grey, the
walk in blue from a dot at its start to an arrow head at its end. The "no
topology" icons show the panels alone. Run from the repository root; the
files are committed, so the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_shell_pictures import emit, in_polygon, seg_dist  # noqa: E402

OUT = "appengine/resources"
PANEL = (120, 120, 120, 255)
BLUE = (40, 150, 230, 255)
LINE = 0.06
GRID = (0.2, 0.5, 0.8)  # centres of the grid's rows and columns


def head(end, towards, size=0.13):
    """The arrow head at end, pointing away from towards."""
    dx, dy = end[0] - towards[0], end[1] - towards[1]
    n = math.hypot(dx, dy) or 1.0
    dx, dy = dx / n, dy / n
    tip = (end[0] + dx * size * 0.5, end[1] + dy * size * 0.5)
    base = (end[0] - dx * size * 0.6, end[1] - dy * size * 0.6)
    return [tip, (base[0] - dy * size * 0.55, base[1] + dx * size * 0.55),
            (base[0] + dy * size * 0.55, base[1] - dx * size * 0.55)]


def walk(points, panels, start_dot=True):
    """panels(u, v) draws what is walked over; the walk goes through points,
    from a dot (unless start_dot is false) to an arrow head."""
    segments = list(zip(points, points[1:]))
    arrow = head(points[-1], points[-2])
    start = points[0]

    def shader(u, v):
        if in_polygon(u, v, arrow) or (start_dot and math.hypot(u - start[0], v - start[1]) <= 0.06):
            return BLUE
        if any(seg_dist(u, v, a, b) <= LINE / 2 for a, b in segments):
            return BLUE
        return panels(u, v)
    return shader


def grid_panels(u, v):
    for x in GRID:
        for y in GRID:
            if abs(u - x) <= 0.12 and abs(v - y) <= 0.12:
                return PANEL
    return None


def grid_walk(kind, first, second):
    """kind "row", "col" or "snake"; first and second name the directions,
    e.g. ("ltr", "ttb"): along each line left to right, lines from the top
    down. For a snake the first direction says which way the first line goes
    and whether the lines are rows (ltr, rtl) or columns (ttb, btt)."""
    horizontal = first in ("ltr", "rtl")
    along = list(GRID) if first in ("ltr", "ttb") else list(reversed(GRID))
    across = list(GRID) if second in ("ltr", "ttb") else list(reversed(GRID))
    lines = []
    for i, c in enumerate(across):
        order = along if (kind != "snake" or i % 2 == 0) else list(reversed(along))
        lines.append([(a, c) if horizontal else (c, a) for a in order])
    if kind == "snake":
        points = [p for line in lines for p in line]
        return walk(points, grid_panels)

    # Rows and columns: each line walked the same way, the last one with
    # the arrow, the jumps back drawn thin.
    def shader(u, v):
        for line in lines[:-1]:
            if any(seg_dist(u, v, a, b) <= LINE / 2 for a, b in zip(line, line[1:])):
                return BLUE
        for a, b in zip(lines, lines[1:]):
            if seg_dist(u, v, a[-1], b[0]) <= LINE / 5:
                return BLUE
        return last(u, v)
    last = walk(lines[-1], grid_panels, False)
    start = lines[0][0]

    def with_start(u, v):
        if math.hypot(u - start[0], v - start[1]) <= 0.06:
            return BLUE
        return shader(u, v)
    return with_start


def ring_points(radius, count, offset=-90.0):
    return [(0.5 + radius * math.cos(math.radians(offset + i * 360.0 / count)),
             0.5 + radius * math.sin(math.radians(offset + i * 360.0 / count))) for i in range(count)]


def dots(points, r=0.075):
    def shader(u, v):
        return PANEL if any(math.hypot(u - x, v - y) <= r for x, y in points) else None
    return shader


CIRCLE = ring_points(0.36, 8)


def arc(radius, start, end, steps=24):
    """Points along a circle of the centre, from angle start to end (degrees,
    clockwise on screen from three o'clock)."""
    return [(0.5 + radius * math.cos(math.radians(start + (end - start) * i / steps)),
             0.5 + radius * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


SPOKES = [p for r in (0.2, 0.4) for p in ring_points(r, 6)]


def spokes(inward):
    # Each of the six spokes walked along, out or in.
    lines = []
    for i in range(6):
        a = math.radians(-90 + i * 60)
        inner = (0.5 + 0.12 * math.cos(a), 0.5 + 0.12 * math.sin(a))
        outer = (0.5 + 0.46 * math.cos(a), 0.5 + 0.46 * math.sin(a))
        lines.append([outer, inner] if inward else [inner, outer])

    def shader(u, v):
        for line in lines:
            if in_polygon(u, v, head(line[1], line[0], 0.12)) or seg_dist(u, v, line[0], line[1]) <= LINE / 2:
                return BLUE
        return dots(SPOKES, 0.06)(u, v)
    return shader


def rings(clockwise):
    # The outer ring walked round, then the inner one.
    sign = 1 if clockwise else -1
    points = arc(0.4, -90, -90 + sign * 300) + arc(0.2, -90 + sign * 300, -90 + sign * 620, 30)
    return walk(points, dots(SPOKES, 0.06))


def main():
    icons = {"none": grid_panels}
    for first, second in (("ltr", "ttb"), ("rtl", "ttb"), ("ltr", "btt"), ("rtl", "btt")):
        icons["row_%s_%s" % (first, second)] = grid_walk("row", first, second)
    for first, second in (("ttb", "ltr"), ("ttb", "rtl"), ("btt", "ltr"), ("btt", "rtl")):
        icons["col_%s_%s" % (first, second)] = grid_walk("col", first, second)
    for first, second in (("ltr", "ttb"), ("rtl", "ttb"), ("ltr", "btt"), ("rtl", "btt"),
                          ("ttb", "ltr"), ("ttb", "rtl"), ("btt", "ltr"), ("btt", "rtl")):
        icons["snake_%s_%s" % (first, second)] = grid_walk("snake", first, second)
    icons["circle_none"] = dots(CIRCLE)
    icons["circle_clockwise"] = walk(arc(0.36, -90, 215), dots(CIRCLE))
    icons["circle_anticlockwise"] = walk(arc(0.36, -90, -395), dots(CIRCLE))
    icons["radial_none"] = dots(SPOKES, 0.06)
    icons["radial_in_clockwise"] = spokes(True)
    icons["radial_out_clockwise"] = spokes(False)
    icons["radial_clockwise_in"] = rings(True)
    icons["radial_anticlockwise_in"] = rings(False)
    for name, shader in icons.items():
        emit(OUT, "icons/topology_%s_32x32.png" % name, (32, 32), shader, 3)


if __name__ == "__main__":
    main()
