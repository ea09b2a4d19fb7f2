#!/usr/bin/env python3
"""Draws the panel headers' pictures as PNG files, each at its size and at
twice its size ("@2x"): a pin pushed in (upright, white) and a loose one
(tilted, light grey), and the layers panel's add and remove buttons (a layer
sheet with a plus or a minus). Run from the repository root; the files are
committed, so the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_shell_pictures import emit, in_polygon, seg_dist, LIGHT, WHITE  # noqa: E402


def pin(colour, angle_degrees):
    """A drawing pin: a round head, a flared collar and a needle, turned by
    the angle about the picture's centre."""
    a = math.radians(angle_degrees)
    cos_a, sin_a = math.cos(a), math.sin(a)

    def shader(u, v):
        # Into the pin's own upright frame.
        x = (u - 0.5) * cos_a + (v - 0.5) * sin_a + 0.5
        y = -(u - 0.5) * sin_a + (v - 0.5) * cos_a + 0.5
        if in_polygon(x, y, [(0.34, 0.1), (0.66, 0.1), (0.6, 0.22), (0.6, 0.46), (0.4, 0.46), (0.4, 0.22)]):
            return colour
        if in_polygon(x, y, [(0.24, 0.46), (0.76, 0.46), (0.76, 0.56), (0.24, 0.56)]):
            return colour
        if seg_dist(x, y, (0.5, 0.56), (0.5, 0.92)) <= 0.045:
            return colour
        return None
    return shader


def layer_sign(plus):
    """A flat layer sheet (a rhombus outline) at the lower left and a green
    plus or red minus at the upper right."""
    sheet = [(0.06, 0.68), (0.38, 0.52), (0.7, 0.68), (0.38, 0.84)]
    green = (0, 192, 0, 255)
    red = (225, 29, 37, 255)

    def shader(u, v):
        if seg_dist(u, v, (0.56, 0.26), (0.92, 0.26)) <= 0.07:
            return green if plus else red
        if plus and seg_dist(u, v, (0.74, 0.08), (0.74, 0.44)) <= 0.07:
            return green
        for i in range(4):
            if seg_dist(u, v, sheet[i], sheet[(i + 1) % 4]) <= 0.045:
                return LIGHT
        return None
    return shader


def main():
    root = "widgets/property_view/resources"
    emit(root, "icons/pin_on_16x16.png", (16, 16), pin(WHITE, 0))
    emit(root, "icons/pin_off_16x16.png", (16, 16), pin(LIGHT, 40))
    # The layer model's add and remove actions show these, so they are the
    # shared widget kit's.
    kit = "shared/components/gorvik_widgets/resources"
    emit(kit, "icons/layer_add_22x22.png", (22, 22), layer_sign(True))
    emit(kit, "icons/layer_delete_22x22.png", (22, 22), layer_sign(False))


if __name__ == "__main__":
    main()
