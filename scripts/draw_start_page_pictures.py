#!/usr/bin/env python3
"""Draws the start page's own simple pictures (project action icons, sort
icons and logos) as PNG files, each at its size and at twice its size
("@2x"). Run from the repository root; the files are committed, so the build
never runs this."""

import math
import os

from draw_shell_pictures import (BLACK, GREEN, LIGHT, RED, WHITE, emit, in_polygon, seg_dist, strokes)

BLUE = (0, 121, 191, 255)
ORANGE = (255, 128, 0, 255)


def document(corner_fold=True):
    """A sheet with a folded corner, the base of the project icons."""
    def inside(u, v):
        if not (0.2 <= u <= 0.72 and 0.1 <= v <= 0.9):
            return False
        return not (corner_fold and u - 0.52 > v - 0.1)
    return inside


def project_icon(badge):
    sheet = document()

    def shader(u, v):
        c = badge(u, v)
        if c:
            return c
        if sheet(u, v):
            edge = not (sheet(u - 0.04, v) and sheet(u + 0.04, v) and sheet(u, v - 0.04) and sheet(u, v + 0.04))
            return LIGHT if edge else (70, 70, 72, 255)
        return None
    return shader


def plus_badge(u, v):
    if math.hypot(u - 0.72, v - 0.72) <= 0.22:
        if seg_dist(u, v, (0.62, 0.72), (0.82, 0.72)) <= 0.04 or seg_dist(u, v, (0.72, 0.62), (0.72, 0.82)) <= 0.04:
            return WHITE
        return GREEN
    return None


def arrow_badge(colour, down):
    def badge(u, v):
        if down:
            shaft = ((0.72, 0.48), (0.72, 0.78))
            head = [(0.58, 0.72), (0.86, 0.72), (0.72, 0.92)]
        else:
            shaft = ((0.72, 0.62), (0.72, 0.92))
            head = [(0.58, 0.66), (0.86, 0.66), (0.72, 0.46)]
        if seg_dist(u, v, *shaft) <= 0.05 or in_polygon(u, v, head):
            return colour
        return None
    return badge


def open_badge(u, v):
    if in_polygon(u, v, [(0.42, 0.6), (0.92, 0.6), (0.8, 0.92), (0.3, 0.92)]):
        return ORANGE
    return None


def delete_badge(u, v):
    if math.hypot(u - 0.72, v - 0.72) <= 0.22:
        if seg_dist(u, v, (0.64, 0.64), (0.8, 0.8)) <= 0.04 or seg_dist(u, v, (0.8, 0.64), (0.64, 0.8)) <= 0.04:
            return WHITE
        return RED
    return None


def log_icon():
    lines = [((0.2, y), (0.8, y)) for y in (0.25, 0.42, 0.59, 0.76)]
    return strokes(lines, 0.08, LIGHT)


def sort_alphabetically():
    a = [((0.12, 0.8), (0.27, 0.2)), ((0.27, 0.2), (0.42, 0.8)), ((0.18, 0.58), (0.36, 0.58))]
    arrow = [((0.72, 0.15), (0.72, 0.85)), ((0.58, 0.7), (0.72, 0.85)), ((0.86, 0.7), (0.72, 0.85))]
    return strokes(a + arrow, 0.09, LIGHT)


def sort_time():
    def shader(u, v):
        r = math.hypot(u - 0.5, v - 0.5)
        if abs(r - 0.36) <= 0.05:
            return LIGHT
        if seg_dist(u, v, (0.5, 0.5), (0.5, 0.26)) <= 0.05 or seg_dist(u, v, (0.5, 0.5), (0.68, 0.6)) <= 0.05:
            return LIGHT
        return None
    return shader


def wordmark(accent):
    """A product mark: a ring of dots beside three bars; no lettering."""
    def shader(u, v):
        x, y = u * 240, v * 60
        for i in range(8):
            a = math.radians(45 * i)
            if math.hypot(x - (30 + 18 * math.cos(a)), y - (30 + 18 * math.sin(a))) <= 5:
                return accent if i % 2 == 0 else WHITE
        for i, w in enumerate((170, 140, 110)):
            top = 14 + i * 13
            if 62 <= x <= 62 + w and top <= y <= top + 7:
                return WHITE if i == 0 else (150, 150, 150, 255)
        return None
    return shader


def maker_mark():
    def shader(u, v):
        x, y = u * 120, v * 40
        if in_polygon(x, y, [(6, 34), (20, 6), (34, 34)]):
            return (150, 150, 150, 255)
        if 44 <= x <= 114 and (10 <= y <= 14 or 18 <= y <= 22 or 26 <= y <= 30):
            return (110, 110, 110, 255)
        return None
    return shader


def main():
    root = "widgets/blank_slate/resources"
    emit(root, "icons/project_new_32x32.png", (32, 32), project_icon(plus_badge))
    emit(root, "icons/project_open_32x32.png", (32, 32), project_icon(open_badge))
    # The recent-files list's entry that browses for a project file.
    emit("shared/components/gorvik_widgets/resources", "icons/32x32/open_project.png", (32, 32),
         project_icon(open_badge))
    emit(root, "icons/project_import_32x32.png", (32, 32), project_icon(arrow_badge(BLUE, True)))
    emit(root, "icons/project_export_32x32.png", (32, 32), project_icon(arrow_badge(GREEN, False)))
    emit(root, "icons/project_delete_32x32.png", (32, 32), project_icon(delete_badge))
    emit(root, "icons/log_22x22.png", (22, 22), log_icon())
    emit(root, "icons/sort_alphabetically_22x22.png", (22, 22), sort_alphabetically())
    emit(root, "icons/sort_time_22x22.png", (22, 22), sort_time())
    emit(root, "logos/quorvel_offline_logo.png", (240, 60), wordmark(ORANGE), 2)
    emit(root, "logos/quorvel_remote_logo.png", (240, 60), wordmark(BLUE), 2)
    emit(root, "logos/kestrand_logo.png", (120, 40), maker_mark(), 2)


if __name__ == "__main__":
    main()
