#!/usr/bin/env python3
"""Draws the icons of the settings pages (processor, security, date and time,
fixture library, calibration profiles, preferences, direct connect, factory
settings, storage, firmware, status, notifications, about, developer) as PNG
files at 22 by 22 pixels and at twice that ("@2x"), in the light grey line
style of the tool bar icons with one blue accent each. Run from the
repository root; the files are committed, so the build never runs this."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_shell_pictures import emit, in_polygon, layered, seg_dist, LIGHT  # noqa: E402

OUT = "widgets/settings/resources"
BLUE = (40, 150, 230, 255)
DARK = (60, 60, 60, 255)
RED = (225, 60, 50, 255)
W = 0.075  # line width


def lines(segments, colour=LIGHT, width=W):
    def shader(u, v):
        return colour if any(seg_dist(u, v, a, b) <= width / 2 for a, b in segments) else None
    return shader


def ring(cx, cy, r, colour=LIGHT, width=W, gap=None):
    """A circle line; gap (from, to) in degrees, counted clockwise from
    three o'clock, leaves an opening."""
    def shader(u, v):
        if abs(math.hypot(u - cx, v - cy) - r) > width / 2:
            return None
        if gap:
            angle = math.degrees(math.atan2(v - cy, u - cx)) % 360
            if gap[0] <= angle <= gap[1]:
                return None
        return colour
    return shader


def disc(cx, cy, r, colour):
    return lambda u, v: colour if math.hypot(u - cx, v - cy) <= r else None


def box(left, top, right, bottom, colour=LIGHT, width=W, fill=None):
    def shader(u, v):
        if not (left - width / 2 <= u <= right + width / 2 and top - width / 2 <= v <= bottom + width / 2):
            return None
        if min(abs(u - left), abs(u - right)) <= width / 2 or min(abs(v - top), abs(v - bottom)) <= width / 2:
            return colour
        return fill
    return shader


def polygon(points, colour):
    return lambda u, v: colour if in_polygon(u, v, points) else None


def processor():
    # A rack unit: a body with a display and a row of ports.
    ports = [(x, x + 0.07) for x in (0.42, 0.54, 0.66, 0.78)]

    def port(u, v):
        if 0.45 <= v <= 0.58 and any(a <= u <= b for a, b in ports):
            return LIGHT
        return None
    return layered(box(0.16, 0.44, 0.3, 0.6, BLUE, 0.06), port, box(0.06, 0.3, 0.94, 0.72))


def security():
    def body(u, v):
        if 0.2 <= u <= 0.8 and 0.46 <= v <= 0.9:
            if math.hypot(u - 0.5, v - 0.62) <= 0.06 or (abs(u - 0.5) <= 0.025 and 0.62 <= v <= 0.78):
                return None
            return LIGHT
        return None
    return layered(body, ring(0.5, 0.32, 0.18, BLUE, W, (0, 180)), lines([((0.32, 0.32), (0.32, 0.46)),
                                                                        ((0.68, 0.32), (0.68, 0.46))], BLUE))


def clock():
    return layered(lines([((0.5, 0.5), (0.5, 0.24)), ((0.5, 0.5), (0.68, 0.6))], BLUE), disc(0.5, 0.5, 0.05, LIGHT),
                   ring(0.5, 0.5, 0.4))


def fixture_library():
    # Three books on a shelf, one of them blue.
    return layered(box(0.14, 0.2, 0.3, 0.82), box(0.4, 0.2, 0.56, 0.82, BLUE),
                   lines([((0.68, 0.26), (0.86, 0.8))], LIGHT, 0.14), lines([((0.06, 0.9), (0.94, 0.9))]))


def curve():
    """A calibration curve through a frame."""
    def shader(u, v):
        if 0.12 <= u <= 0.88:
            t = (u - 0.12) / 0.76
            y = 0.84 - 0.68 * (t ** 2.2)
            if abs(v - y) <= 0.045:
                return BLUE
        return None
    return layered(shader, lines([((0.1, 0.08), (0.1, 0.9)), ((0.1, 0.9), (0.92, 0.9))]))


def preferences():
    rows, knobs = (0.24, 0.5, 0.76), (0.68, 0.32, 0.56)

    def shader(u, v):
        for row, knob in zip(rows, knobs):
            if math.hypot(u - knob, v - row) <= 0.09:
                return BLUE
            if seg_dist(u, v, (0.1, row), (0.9, row)) <= 0.035:
                return LIGHT
        return None
    return shader


def network():
    # Three nodes wired to a hub.
    hub, nodes = (0.5, 0.62), [(0.16, 0.22), (0.5, 0.14), (0.84, 0.22)]
    return layered(*[disc(x, y, 0.1, LIGHT) for x, y in nodes], box(0.36, 0.58, 0.64, 0.86, BLUE, W, BLUE),
                   lines([(hub, n) for n in nodes]))


def circular_arrow(colour=LIGHT):
    def head(u, v):
        return colour if in_polygon(u, v, [(0.12, 0.12), (0.4, 0.2), (0.16, 0.42)]) else None
    return layered(head, ring(0.5, 0.52, 0.34, colour, W, (200, 235)))


def factory():
    return layered(lines([((0.5, 0.32), (0.5, 0.54)), ((0.5, 0.54), (0.64, 0.64))], BLUE), circular_arrow())


def storage():
    # A drive with its light, being wiped by a red stroke.
    return layered(lines([((0.2, 0.86), (0.84, 0.36))], RED, 0.08), disc(0.76, 0.62, 0.05, BLUE),
                   box(0.1, 0.46, 0.9, 0.78), lines([((0.18, 0.46), (0.3, 0.2)), ((0.3, 0.2), (0.7, 0.2)),
                                                     ((0.7, 0.2), (0.82, 0.46))]))


def firmware():
    # A chip with pins and a blue reload arrow on it.
    pins = []
    for p in (0.32, 0.5, 0.68):
        pins += [((p, 0.06), (p, 0.2)), ((p, 0.8), (p, 0.94)), ((0.06, p), (0.2, p)), ((0.8, p), (0.94, p))]

    def arrow(u, v):
        if abs(math.hypot(u - 0.5, v - 0.5) - 0.16) <= 0.04:
            angle = math.degrees(math.atan2(v - 0.5, u - 0.5)) % 360
            if not (250 <= angle <= 300):
                return BLUE
        if in_polygon(u, v, [(0.5, 0.26), (0.62, 0.34), (0.5, 0.42)]):
            return BLUE
        return None
    return layered(arrow, box(0.2, 0.2, 0.8, 0.8), lines(pins, LIGHT, 0.06))


def status():
    pulse = [(0.06, 0.55), (0.3, 0.55), (0.4, 0.3), (0.52, 0.8), (0.62, 0.45), (0.7, 0.55), (0.94, 0.55)]
    return layered(lines(list(zip(pulse, pulse[1:])), BLUE, 0.07), box(0.06, 0.14, 0.94, 0.86, LIGHT, 0.06))


def bell():
    def body(u, v):
        if 0.22 <= v <= 0.72:
            half = 0.18 + 0.14 * ((v - 0.22) / 0.5) ** 1.5
            if abs(u - 0.5) <= half:
                return LIGHT
        if math.hypot(u - 0.5, v - 0.26) <= 0.18 and v <= 0.26:
            return LIGHT
        return None
    return layered(disc(0.5, 0.84, 0.08, BLUE), disc(0.5, 0.12, 0.05, LIGHT),
                   lines([((0.12, 0.74), (0.88, 0.74))], LIGHT, 0.08), body)


def about():
    return layered(disc(0.5, 0.3, 0.065, BLUE), lines([((0.5, 0.44), (0.5, 0.74))], BLUE, 0.11),
                   ring(0.5, 0.5, 0.4))


def developer():
    return layered(lines([((0.6, 0.18), (0.4, 0.82))], BLUE),
                   lines([((0.3, 0.3), (0.1, 0.5)), ((0.1, 0.5), (0.3, 0.7)),
                          ((0.7, 0.3), (0.9, 0.5)), ((0.9, 0.5), (0.7, 0.7))]))


ICONS = {
    "settings_processor": processor(),
    "settings_security": security(),
    "settings_date_and_time": clock(),
    "settings_fixture_library": fixture_library(),
    "settings_solvenor_profiles": curve(),
    "settings_preferences": preferences(),
    "settings_network_interface": network(),
    "settings_restore_factory_settings": factory(),
    "settings_format_internal_storage": storage(),
    "settings_reload_firmware": firmware(),
    "settings_processor_status": status(),
    "settings_notifications_settings": bell(),
    "settings_about": about(),
    "settings_developer": developer(),
    # The crash reports: a page with a red jagged tear.
    "settings_crash_management": layered(
        lines([((0.22, 0.5), (0.4, 0.42)), ((0.4, 0.42), (0.56, 0.58)), ((0.56, 0.58), (0.78, 0.48))], RED, 0.07),
        box(0.2, 0.08, 0.8, 0.92)),
}


def main():
    for name, shader in ICONS.items():
        emit(OUT, "icons/%s_22x22.png" % name, (22, 22), shader)


if __name__ == "__main__":
    main()
