#!/usr/bin/env python3
"""Draws the icons of the editing tools' actions as PNG files, each at its
size and at twice its size ("@2x"): the preset tool's kind masks at their
larger size (a colour disc, a four-way move cross, a monitor and the Gravisk
flower) and its active-area resets (to the canvas, to the input), the
Gravisk mode and its two highlights (out-of-gamut, overbright), the blind
mode of adding online fixtures (an eye struck through), and the fixture
panel's reorient action (a panel with a turning arrow). Run from the
repository root; the files are committed, so the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_shell_pictures import emit, outlined, in_polygon, layered, seg_dist, LIGHT, RED, WHITE  # noqa: E402

ENGINE = "appengine/resources"
MODELS = "models/project/resources"

PALE = (220, 220, 220, 255)
KIND_BLUE = (70, 120, 230, 255)
KIND_RED = (230, 70, 60, 255)
KIND_GREEN = (70, 200, 80, 255)
SCREEN_BLUE = (70, 140, 220, 255)
GRAVISK = (240, 190, 60, 255)
GRAVISK_HEART = (254, 237, 191, 255)
DARK = (40, 40, 44, 255)


def colour_disc(u, v):
    """A disc in three sectors: blue at the top right, red below, green left."""
    x, y = u - 0.5, v - 0.5
    if math.hypot(x, y) > 0.44:
        return None
    angle = math.degrees(math.atan2(y, x)) % 360  # 0 to the right, 90 down
    if angle >= 270 or angle < 30:
        return KIND_BLUE
    if angle < 150:
        return KIND_RED
    return KIND_GREEN


def move_cross(u, v):
    """Four arrows from the middle, one to each side."""
    if seg_dist(u, v, (0.2, 0.5), (0.8, 0.5)) <= 0.06 or seg_dist(u, v, (0.5, 0.2), (0.5, 0.8)) <= 0.06:
        return PALE
    heads = [
        [(0.5, 0.04), (0.34, 0.22), (0.66, 0.22)],
        [(0.5, 0.96), (0.34, 0.78), (0.66, 0.78)],
        [(0.04, 0.5), (0.22, 0.34), (0.22, 0.66)],
        [(0.96, 0.5), (0.78, 0.34), (0.78, 0.66)],
    ]
    for head in heads:
        if in_polygon(u, v, head):
            return PALE
    return None


def monitor(u, v):
    """A screen in a light frame on a small stand."""
    if 0.06 <= u <= 0.94 and 0.12 <= v <= 0.72:
        if 0.13 <= u <= 0.87 and 0.2 <= v <= 0.64:
            return SCREEN_BLUE
        return PALE
    if 0.42 <= u <= 0.58 and 0.72 <= v <= 0.82:
        return PALE
    if 0.28 <= u <= 0.72 and 0.82 <= v <= 0.9:
        return PALE
    return None


def flower(cx=0.5, cy=0.5, scale=1.0):
    """Six round petals about a pale heart."""
    def shader(u, v):
        x, y = (u - cx) / scale, (v - cy) / scale
        r = math.hypot(x, y)
        if r <= 0.12:
            return GRAVISK_HEART
        if r <= 0.26:
            return GRAVISK
        for k in range(6):
            a = math.radians(90 + 60 * k)
            if math.hypot(x - 0.28 * math.cos(a), y - 0.28 * math.sin(a)) <= 0.15:
                return GRAVISK
        return None
    return shader


def warning_badge(u, v):
    """A small red triangle with a white bar, at the bottom right."""
    triangle = [(0.74, 0.5), (0.98, 0.96), (0.5, 0.96)]
    if not in_polygon(u, v, triangle):
        return None
    if abs(u - 0.74) <= 0.03 and (0.64 <= v <= 0.83 or 0.87 <= v <= 0.92):
        return WHITE
    return RED


def sun_badge(u, v):
    """A small white sun with rays, at the bottom right."""
    cx, cy = 0.74, 0.74
    r = math.hypot(u - cx, v - cy)
    if r <= 0.1:
        return WHITE
    if 0.14 <= r <= 0.23:
        angle = math.degrees(math.atan2(v - cy, u - cx)) % 45
        if angle < 12 or angle > 33:
            return WHITE
    return None


def badge_backing(badge):
    """The badge with a dark outline so that it stands apart from the flower."""
    return outlined(badge, DARK)


def dashed_frame(u, v):
    """A dashed square outline: the active area."""
    inner = 0.1 <= u <= 0.9 and 0.1 <= v <= 0.9
    on_edge = inner and (u <= 0.18 or u >= 0.82 or v <= 0.18 or v >= 0.82)
    if not on_edge:
        return None
    along = u if (v <= 0.18 or v >= 0.82) else v
    return LIGHT if int(along * 6) % 2 == 0 else None


def canvas_inside(u, v):
    """A filled canvas: a white sheet inside the frame."""
    if 0.28 <= u <= 0.72 and 0.28 <= v <= 0.72:
        return WHITE
    return None


def input_inside(u, v):
    """A video input: a blue picture with a play mark inside the frame."""
    if 0.26 <= u <= 0.74 and 0.3 <= v <= 0.7:
        if in_polygon(u, v, [(0.43, 0.39), (0.61, 0.5), (0.43, 0.61)]):
            return WHITE
        return SCREEN_BLUE
    return None


def struck_eye(u, v):
    """An open eye struck through from top left to bottom right."""
    if seg_dist(u, v, (0.16, 0.16), (0.84, 0.84)) <= 0.055:
        return WHITE
    if seg_dist(u, v, (0.16, 0.16), (0.84, 0.84)) <= 0.11:
        return None
    x, y = u - 0.5, v - 0.5
    # The eye's outline: two arcs meeting at the corners.
    upper = -0.26 * (1 - (x / 0.42) ** 2) if abs(x) <= 0.42 else None
    if upper is not None:
        lower = -upper
        if abs(y - upper) <= 0.05 or abs(y - lower) <= 0.05:
            return LIGHT
    if math.hypot(x, y) <= 0.13:
        return LIGHT
    return None


def reorient(u, v):
    """A panel square with an arrow turning about it."""
    if 0.32 <= u <= 0.68 and 0.32 <= v <= 0.68:
        return PALE
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    angle = math.degrees(math.atan2(y, x)) % 360
    if abs(r - 0.36) <= 0.06 and 20 <= angle <= 300:
        return KIND_BLUE
    head = [(0.92, 0.3), (0.7, 0.22), (0.86, 0.48)]
    if in_polygon(u, v, head):
        return KIND_BLUE
    return None


def main():
    emit(ENGINE, "icons/preset_colour_22x22.png", (22, 22), colour_disc)
    emit(ENGINE, "icons/preset_position_22x22.png", (22, 22), move_cross)
    emit(ENGINE, "icons/preset_video_23x22.png", (23, 22), monitor)
    emit(ENGINE, "icons/gravisk_23x22.png", (23, 22), flower())
    emit(ENGINE, "icons/gravisk_32x32.png", (32, 32), flower())
    emit(ENGINE, "icons/gravisk_out_of_gamut_32x32.png", (32, 32),
         layered(badge_backing(warning_badge), flower(0.4, 0.4, 0.8)))
    emit(ENGINE, "icons/gravisk_overbright_32x32.png", (32, 32),
         layered(badge_backing(sun_badge), flower(0.4, 0.4, 0.8)))
    emit(ENGINE, "icons/scaler_reset_to_canvas_16x16.png", (16, 16), layered(canvas_inside, dashed_frame))
    emit(ENGINE, "icons/scaler_reset_to_input_16x16.png", (16, 16), layered(input_inside, dashed_frame))
    emit(ENGINE, "icons/blind_mode_22x22.png", (22, 22), struck_eye)
    emit(MODELS, "icons/reorient_fixture_16x16.png", (16, 16), reorient)


if __name__ == "__main__":
    main()
