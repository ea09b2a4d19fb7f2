#!/usr/bin/env python3
"""Draws the eyedropper icon of the colour pickers that take a colour from
the video frame, as a PNG file at 16 by 16 pixels and at twice that ("@2x"):
a pipette lying from the top right to the bottom left, its bulb light grey,
its glass tube blue. Run from the repository root; the file is committed, so
the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_shell_pictures import emit, seg_dist, LIGHT  # noqa: E402

BLUE = (40, 150, 230, 255)


def dropper():
    def shader(u, v):
        # The bulb at the top right, the collar across the pipette, then the tube.
        if math.hypot(u - 0.76, v - 0.24) <= 0.16:
            return LIGHT
        if seg_dist(u, v, (0.5, 0.36), (0.64, 0.5)) <= 0.07:
            return LIGHT
        if seg_dist(u, v, (0.6, 0.4), (0.2, 0.8)) <= 0.075:
            return BLUE
        if seg_dist(u, v, (0.2, 0.8), (0.1, 0.9)) <= 0.04:
            return LIGHT
        return None
    return shader


def main():
    emit("appengine/resources", "icons/dropper_16x16.png", (16, 16), dropper())


if __name__ == "__main__":
    main()
