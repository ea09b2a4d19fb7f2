#!/usr/bin/env python3
"""Draws the video panels' pictures as PNG files, each at its size and at
twice its size ("@2x"): the six histogram view icons, the four scaler zoom
mode icons and the grey connector pictures that stand in for a missing
input thumbnail. Run from the repository root; the files are committed, so
the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_shell_pictures import emit, in_polygon, seg_dist, LIGHT, WHITE  # noqa: E402

RED = (225, 29, 37, 255)
GREEN = (0, 192, 0, 255)
BLUE = (40, 90, 255, 255)
GREY = (128, 128, 128, 255)
DARK = (72, 72, 72, 255)


def hump(centre, width):
    return lambda u: math.exp(-((u - centre) / width) ** 2)


def histogram(curves, overlaid):
    """Filled curves over a baseline: one strip per curve, or all of them
    over one another."""
    n = len(curves)

    def shader(u, v):
        if seg_dist(u, v, (0.08, 0.9), (0.92, 0.9)) <= 0.03:
            return LIGHT
        if not 0.08 <= u <= 0.92:
            return None
        x = (u - 0.08) / 0.84
        if overlaid or n == 1:
            for colour, f in curves:
                if 0.12 <= v <= 0.88 and v >= 0.88 - 0.72 * f(x):
                    return colour
            return None
        strip = 0.78 / n
        for i, (colour, f) in enumerate(curves):
            bottom = 0.1 + strip * (i + 1)
            if bottom - strip * 0.9 <= v <= bottom and v >= bottom - strip * 0.9 * f(x):
                return colour
        return None
    return shader


def zoom(mode):
    """A frame (the active area) with a picture inside: as it comes, fitted
    with bars, filling and cut, or stretched."""
    frame = [(0.08, 0.2), (0.92, 0.2), (0.92, 0.8), (0.08, 0.8)]
    pictures = {
        "1_1": (0.32, 0.36, 0.68, 0.64),
        "fit": (0.24, 0.2, 0.76, 0.8),
        "fill": (0.08, 0.2, 0.92, 0.8),
        "stretch": (0.08, 0.2, 0.92, 0.8),
    }

    def shader(u, v):
        for i in range(4):
            if seg_dist(u, v, frame[i], frame[(i + 1) % 4]) <= 0.04:
                return WHITE
        left, top, right, bottom = pictures[mode]
        if left + 0.06 <= u <= right - 0.06 and top + 0.06 <= v <= bottom - 0.06:
            if mode == "fill" and (u < 0.2 or u > 0.8):
                return GREY
            return LIGHT
        if mode == "stretch":
            for a, b in (((0.3, 0.5), (0.14, 0.5)), ((0.7, 0.5), (0.86, 0.5))):
                if seg_dist(u, v, a, b) <= 0.03:
                    return WHITE
        return None
    return shader


def connector(kind):
    """A grey socket face, seen from the front, on a dark plate."""
    def shader(u, v):
        x = (u - 0.5) * 16 / 9 + 0.5
        if kind == "hdmi":
            body = [(0.2, 0.36), (0.8, 0.36), (0.8, 0.52), (0.72, 0.64), (0.28, 0.64), (0.2, 0.52)]
            inner = [(0.26, 0.43), (0.74, 0.43), (0.74, 0.5), (0.68, 0.57), (0.32, 0.57), (0.26, 0.5)]
            if in_polygon(x, v, inner):
                return DARK
            if in_polygon(x, v, body):
                return LIGHT
            return None
        if kind == "dvi":
            body = [(0.16, 0.32), (0.84, 0.32), (0.8, 0.68), (0.2, 0.68)]
            if in_polygon(x, v, body):
                for row in range(3):
                    for col in range(8):
                        cx = 0.26 + col * 0.055
                        cy = 0.41 + row * 0.09
                        if math.hypot(x - cx, v - cy) <= 0.016:
                            return DARK
                if seg_dist(x, v, (0.72, 0.5), (0.78, 0.5)) <= 0.015:
                    return DARK
                return LIGHT
            return None
        # A round bayonet socket with its centre pin.
        r = math.hypot(x - 0.5, v - 0.5)
        if r <= 0.05:
            return LIGHT
        if r <= 0.14:
            return DARK
        if r <= 0.24:
            return LIGHT
        if abs(v - 0.5) <= 0.03 and 0.24 < abs(x - 0.5) <= 0.3:
            return LIGHT
        return None
    return shader


def main():
    root = "widgets/video_properties/resources"
    luma = [(WHITE, hump(0.45, 0.3))]
    red = (RED, hump(0.6, 0.22))
    green = (GREEN, hump(0.45, 0.25))
    blue = (BLUE, hump(0.3, 0.2))
    emit(root, "icons/histogram_luma_32x32.png", (32, 32), histogram(luma, False))
    emit(root, "icons/histogram_red_32x32.png", (32, 32), histogram([red], False))
    emit(root, "icons/histogram_green_32x32.png", (32, 32), histogram([green], False))
    emit(root, "icons/histogram_blue_32x32.png", (32, 32), histogram([blue], False))
    emit(root, "icons/histogram_rgb_32x32.png", (32, 32), histogram([red, green, blue], False))
    emit(root, "icons/histogram_rgb_overlaid_32x32.png", (32, 32), histogram([red, green, blue], True))
    for mode in ("1_1", "fit", "fill", "stretch"):
        emit(root, "icons/scaler_%s_22x22.png" % mode, (22, 22), zoom(mode))
    for kind in ("dvi", "sdi", "hdmi"):
        emit(root, "images/tiles/%s_connector_grey.png" % kind, (96, 54), connector(kind), 2)


if __name__ == "__main__":
    main()
