#!/usr/bin/env python3
"""Draws the pictures of the colour picker's mode buttons, of the
fixture panel's lock button and of the failover panel (the KV70 front view
in a blue, white, red or no halo, and a keyboard) as PNG files, each at its size and at twice its
size ("@2x"): a hue wheel, three horizontal slider bars in red, green and
blue or in cyan, magenta and yellow, and a padlock closed (white) and open
(light grey). Run from the repository root; the files are committed, so the
build never runs this."""

import colorsys
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_shell_pictures import emit, seg_dist, LIGHT, WHITE  # noqa: E402


def hue_wheel():
    """A disc whose hue turns clockwise from red at the top and whose
    saturation grows outwards, in a thin light rim."""
    def shader(u, v):
        x, y = u - 0.5, v - 0.5
        r = math.hypot(x, y)
        if r > 0.46:
            return None
        if r > 0.4:
            return LIGHT
        hue = (math.atan2(x, -y) / (2 * math.pi)) % 1.0
        red, green, blue = colorsys.hsv_to_rgb(hue, min(1.0, r / 0.4), 1.0)
        return (int(red * 255), int(green * 255), int(blue * 255), 255)
    return shader


def slider_bars(colours):
    """Three horizontal tracks, each with a round knob at a different place,
    the tracks in the given colours."""
    rows = [0.22, 0.5, 0.78]
    knobs = [0.7, 0.35, 0.55]

    def shader(u, v):
        for row, knob, colour in zip(rows, knobs, colours):
            if math.hypot(u - knob, v - row) <= 0.1:
                return WHITE
            if seg_dist(u, v, (0.1, row), (0.9, row)) <= 0.05:
                return colour
        return None
    return shader


def padlock(colour, closed):
    """A padlock body with a keyhole and its shackle, closed or swung open
    to the right."""
    def shader(u, v):
        # The body: a rounded block in the lower part, keyhole cut out.
        if 0.22 <= u <= 0.78 and 0.48 <= v <= 0.92:
            if math.hypot(u - 0.5, v - 0.64) <= 0.06 or (abs(u - 0.5) <= 0.025 and 0.64 <= v <= 0.8):
                return None
            return colour
        # The shackle: an arch over the body, lifted and shifted when open.
        cx, top = (0.5, 0.3) if closed else (0.72, 0.22)
        radius, width = 0.17, 0.065
        foot = 0.48 if closed else 0.4
        if v <= top:
            if abs(math.hypot(u - cx, v - top) - radius) <= width / 2:
                return colour
        elif v <= foot:
            if abs(u - (cx - radius)) <= width / 2 and (closed or v <= 0.3):
                return colour
            if abs(u - (cx + radius)) <= width / 2:
                return colour
        return None
    return shader


def haloed_processor(halo):
    """A one-unit processor front view seen small, in a soft glow of the
    halo colour (none: no glow)."""
    def shader(u, v):
        x, y = u * 175, v * 53
        left, right, top, bottom = 14.0, 161.0, 15.0, 38.0
        dx = max(left - x, 0.0, x - right)
        dy = max(top - y, 0.0, y - bottom)
        outside = math.hypot(dx, dy)
        if outside > 0:
            if halo is None or outside > 11:
                return None
            fade = 1.0 - outside / 11.0
            return (halo[0], halo[1], halo[2], int(220 * fade * fade))
        if 22 <= x <= 52 and 20 <= y <= 33:
            return (20, 80, 140, 255)
        if 58 <= x <= 60 and 19 <= y <= 34:
            return (225, 29, 37, 255)
        for i in range(8):
            px = 68 + i * 10.5
            if px <= x <= px + 7 and 22 <= y <= 31:
                return (18, 18, 18, 255)
        if 152 <= x <= 156 and 25 <= y <= 29:
            return (0, 255, 0, 255)
        return (64, 64, 64, 255) if (y <= top + 1 or y >= bottom - 1) else (48, 48, 50, 255)
    return shader


def keyboard():
    """A flat keyboard from above: a dark body with two rows of light keys
    and a space bar."""
    def shader(u, v):
        x, y = u * 188, v * 24
        if not (2 <= x <= 186 and 2 <= y <= 22):
            return None
        for row, top in enumerate((5.0, 10.5)):
            if top <= y <= top + 4:
                offset = 6 + row * 3
                key = (x - offset) % 11.5
                if offset <= x <= 180 and key <= 9:
                    return LIGHT
        if 16 <= y <= 20 and 50 <= x <= 138:
            return LIGHT
        return (48, 48, 50, 255)
    return shader


def main():
    controls = "widgets/controls/resources"
    emit(controls, "icons/colour_picker_hs_picker.png", (20, 20), hue_wheel())
    emit(controls, "icons/colour_picker_rgb_sliders.png", (20, 20),
         slider_bars([(225, 29, 37, 255), (0, 192, 0, 255), (0, 121, 191, 255)]))
    emit(controls, "icons/colour_picker_cmy_sliders.png", (20, 20),
         slider_bars([(0, 200, 220, 255), (220, 0, 180, 255), (255, 222, 0, 255)]))
    properties = "widgets/properties/resources"
    # The output model's lock action shows the padlocks too, so they are the
    # shared widget kit's.
    kit = "shared/components/gorvik_widgets/resources"
    emit(kit, "icons/locked_20x16.png", (20, 16), padlock(WHITE, True))
    # The output panel's lock shows the closed padlock at its own size.
    emit(kit, "icons/locked_16x16.png", (16, 16), padlock(WHITE, True))
    emit(kit, "icons/unlocked_20x16.png", (20, 16), padlock(LIGHT, False))
    halos = {
        "blue": (0, 150, 255),
        "white": (255, 255, 255),
        "red": (225, 29, 37),
        "none": None,
    }
    for name, halo in halos.items():
        emit(properties, "renders/KV70_halo_%s.png" % name, (175, 53), haloed_processor(halo), 2)
    emit(properties, "renders/keyboard.png", (188, 24), keyboard(), 2)


if __name__ == "__main__":
    main()
