#!/usr/bin/env python3
"""Draws the remote client's own simple pictures (the disconnect and shut-down
icons of the connection dialogs and the pictures of the waiting and transfer
pages) as PNG files, each at its size and at twice its size ("@2x"). Run from
the repository root; the files are committed, so the build never runs this."""

import math

from draw_shell_pictures import (LIGHT, RED, WHITE, emit, in_polygon, seg_dist)

BLUE = (0, 121, 191, 255)
GREY = (90, 90, 94, 255)


def plug(broken):
    """Two plug halves on a cable, apart when broken."""
    gap = 0.12 if broken else 0.0

    def shader(u, v):
        if seg_dist(u, v, (0.05, 0.5), (0.3 - gap, 0.5)) <= 0.05:
            return LIGHT
        if seg_dist(u, v, (0.7 + gap, 0.5), (0.95, 0.5)) <= 0.05:
            return LIGHT
        if 0.28 - gap <= u <= 0.46 - gap and 0.32 <= v <= 0.68:
            return BLUE
        if 0.54 + gap <= u <= 0.72 + gap and 0.32 <= v <= 0.68:
            return BLUE
        if 0.46 - gap <= u <= 0.54 - gap and (abs(v - 0.42) <= 0.03 or abs(v - 0.58) <= 0.03):
            return WHITE
        if broken and (seg_dist(u, v, (0.46, 0.18), (0.54, 0.28)) <= 0.03 or seg_dist(u, v, (0.54, 0.72), (0.46, 0.82)) <= 0.03):
            return RED
        return None
    return shader


def power():
    def shader(u, v):
        r = math.hypot(u - 0.5, v - 0.55)
        angle = math.degrees(math.atan2(u - 0.5, -(v - 0.55)))
        if abs(r - 0.32) <= 0.06 and abs(angle) > 35:
            return RED
        if seg_dist(u, v, (0.5, 0.12), (0.5, 0.5)) <= 0.06:
            return RED
        return None
    return shader


def processor_box(badge):
    """A processor's front with a badge over it."""
    def shader(u, v):
        c = badge(u, v)
        if c:
            return c
        if 0.08 <= u <= 0.92 and 0.38 <= v <= 0.62:
            edge = u < 0.1 or u > 0.9 or v < 0.4 or v > 0.6
            if edge:
                return LIGHT
            if 0.14 <= u <= 0.5 and abs(v - 0.5) <= 0.02:
                return BLUE
            return GREY
        return None
    return shader


def hourglass(u, v):
    if in_polygon(u, v, [(0.42, 0.08), (0.58, 0.08), (0.5, 0.2)]) or in_polygon(u, v, [(0.5, 0.2), (0.42, 0.32), (0.58, 0.32)]):
        return WHITE
    return None


def sync_arrows(u, v):
    r = math.hypot(u - 0.5, v - 0.2)
    if abs(r - 0.12) <= 0.025 and not (abs(v - 0.2) < 0.04):
        return BLUE
    if in_polygon(u, v, [(0.6, 0.16), (0.68, 0.16), (0.64, 0.24)]) or in_polygon(u, v, [(0.32, 0.24), (0.4, 0.24), (0.36, 0.16)]):
        return BLUE
    return None


def transfer(towards_processor):
    def arrow(u, v):
        if towards_processor:
            shaft, head = ((0.5, 0.05), (0.5, 0.25)), [(0.42, 0.22), (0.58, 0.22), (0.5, 0.33)]
        else:
            shaft, head = ((0.5, 0.33), (0.5, 0.13)), [(0.42, 0.16), (0.58, 0.16), (0.5, 0.05)]
        if seg_dist(u, v, *shaft) <= 0.025 or in_polygon(u, v, head):
            return WHITE
        return None
    return arrow


def main():
    icons = "widgets/connection/resources"
    emit(icons, "icons/disconnect_32x32.png", (32, 32), plug(True))
    emit(icons, "icons/shutdown_32x32.png", (32, 32), power())
    pages = "widgets/remote/resources"
    emit(pages, "images/waiting_for_processor.png", (320, 200), processor_box(hourglass), 2)
    emit(pages, "images/archive_syncing.png", (320, 200), processor_box(sync_arrows), 2)
    emit(pages, "images/file_importing.png", (320, 200), processor_box(transfer(True)), 2)
    emit(pages, "images/file_exporting.png", (320, 200), processor_box(transfer(False)), 2)


if __name__ == "__main__":
    main()
