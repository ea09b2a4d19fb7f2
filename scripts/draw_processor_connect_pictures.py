#!/usr/bin/env python3
"""Draws the icons of the processor connect page's actions (reload firmware,
refresh the list, shut down and reboot processors) as PNG files, each at its
size and at twice its size ("@2x"). Run from the repository root; the files
are committed, so the build never runs this."""

import math

from draw_shell_pictures import (GREEN, LIGHT, RED, WHITE, emit, in_polygon, ring_arrow, seg_dist)

BLUE = (0, 121, 191, 255)
GREY = (90, 90, 94, 255)


def small_box(u, v):
    """A processor's front along the bottom of the icon."""
    if 0.06 <= u <= 0.94 and 0.66 <= v <= 0.94:
        if u < 0.1 or u > 0.9 or v < 0.7 or v > 0.9:
            return LIGHT
        if 0.14 <= u <= 0.46 and abs(v - 0.8) <= 0.03:
            return BLUE
        return GREY
    return None


def chip(u, v):
    """A firmware chip with its pins."""
    if 0.3 <= u <= 0.7 and 0.3 <= v <= 0.7:
        if abs(u - 0.5) <= 0.08 and abs(v - 0.5) <= 0.08:
            return WHITE
        return GREY
    for pin in (0.36, 0.5, 0.64):
        if abs(u - pin) <= 0.025 and (0.2 <= v < 0.3 or 0.7 < v <= 0.8):
            return LIGHT
        if abs(v - pin) <= 0.025 and (0.2 <= u < 0.3 or 0.7 < u <= 0.8):
            return LIGHT
    return None


def firmware_reload(u, v):
    c = chip(u, v)
    if c:
        return c
    return ring_arrow(GREEN, 0.07)(u, v)


def refresh(u, v):
    """Two arrows chasing each other round a circle."""
    r = math.hypot(u - 0.5, v - 0.5)
    angle = math.degrees(math.atan2(0.5 - v, u - 0.5)) % 360
    if abs(r - 0.32) <= 0.05 and not (70 <= angle <= 110 or 250 <= angle <= 290):
        return BLUE
    if in_polygon(u, v, [(0.5, 0.04), (0.5, 0.32), (0.3, 0.18)]):
        return BLUE
    if in_polygon(u, v, [(0.5, 0.68), (0.5, 0.96), (0.7, 0.82)]):
        return BLUE
    return None


def shutdown_badge(u, v):
    r = math.hypot(u - 0.5, v - 0.34)
    angle = math.degrees(math.atan2(u - 0.5, -(v - 0.34)))
    if abs(r - 0.22) <= 0.045 and abs(angle) > 35:
        return RED
    if seg_dist(u, v, (0.5, 0.06), (0.5, 0.32)) <= 0.045:
        return RED
    return None


def reboot_badge(u, v):
    r = math.hypot(u - 0.5, v - 0.34)
    angle = math.degrees(math.atan2(0.34 - v, u - 0.5)) % 360
    if abs(r - 0.22) <= 0.045 and not (60 <= angle <= 110):
        return GREEN
    if in_polygon(u, v, [(0.44, 0.02), (0.44, 0.24), (0.62, 0.13)]):
        return GREEN
    return None


def with_box(badge):
    def shader(u, v):
        return badge(u, v) or small_box(u, v)
    return shader


def main():
    icons = "widgets/processor_connect/resources"
    emit(icons, "icons/firmware_reload_32x32.png", (32, 32), firmware_reload)
    emit(icons, "icons/refresh_processors_32x32.png", (32, 32), refresh)
    emit(icons, "icons/processor_shutdown_32x32.png", (32, 32), with_box(shutdown_badge))
    emit(icons, "icons/processor_reboot_32x32.png", (32, 32), with_box(reboot_badge))


if __name__ == "__main__":
    main()
