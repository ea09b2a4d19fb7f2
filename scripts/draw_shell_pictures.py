#!/usr/bin/env python3
"""Draws the shell's own simple pictures (icons, flags and processor renders)
as PNG files, each at its size and at twice its size ("@2x"). Run from the
repository root; the files are committed, so the build never runs this."""

import math
import os
import struct
import zlib


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(pixels[y * width * 4:(y + 1) * width * 4])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shader, samples):
    """shader(u, v) -> (r, g, b, a) or None, u and v in [0, 1]; samples per axis."""
    pixels = bytearray(width * height * 4)
    n = samples * samples
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = shader((x + (sx + 0.5) / samples) / width, (y + (sy + 0.5) / samples) / height)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            i = (y * width + x) * 4
            if acc[3] > 0:
                pixels[i] = int(acc[0] / acc[3] + 0.5)
                pixels[i + 1] = int(acc[1] / acc[3] + 0.5)
                pixels[i + 2] = int(acc[2] / acc[3] + 0.5)
                pixels[i + 3] = int(255 * acc[3] / n + 0.5)
    return pixels


def seg_dist(u, v, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - ax - t * dx, v - ay - t * dy)


def in_polygon(u, v, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def strokes(segments, width, colour):
    def shader(u, v):
        for a, b in segments:
            if seg_dist(u, v, a, b) <= width / 2:
                return colour
        return None
    return shader


def ring_arrow(colour, width):
    def shader(u, v):
        r = math.hypot(u - 0.5, v - 0.5)
        angle = math.degrees(math.atan2(0.5 - v, u - 0.5)) % 360
        if abs(r - 0.3) <= width / 2 and not (60 <= angle <= 110):
            return colour
        if in_polygon(u, v, [(0.42, 0.04), (0.42, 0.36), (0.66, 0.2)]):
            return colour
        return None
    return shader


LIGHT = (192, 192, 192, 255)
WHITE = (255, 255, 255, 255)
GREEN = (0, 192, 0, 255)
RED = (225, 29, 37, 255)
ORANGE = (255, 128, 0, 255)
BLACK = (0, 0, 0, 255)
YELLOW = (255, 222, 0, 255)


def cross(colour, width=0.14):
    return strokes([((0.25, 0.25), (0.75, 0.75)), ((0.75, 0.25), (0.25, 0.75))], width, colour)


def check():
    return strokes([((0.18, 0.55), (0.42, 0.78)), ((0.42, 0.78), (0.84, 0.26))], 0.15, GREEN)


def warning():
    def shader(u, v):
        if seg_dist(u, v, (0.5, 0.3), (0.5, 0.62)) <= 0.05 or math.hypot(u - 0.5, v - 0.76) <= 0.055:
            return BLACK
        if in_polygon(u, v, [(0.5, 0.05), (0.96, 0.92), (0.04, 0.92)]):
            return ORANGE
        return None
    return shader


def error():
    def shader(u, v):
        if math.hypot(u - 0.5, v - 0.5) > 0.46:
            return None
        if seg_dist(u, v, (0.32, 0.32), (0.68, 0.68)) <= 0.065 or seg_dist(u, v, (0.68, 0.32), (0.32, 0.68)) <= 0.065:
            return WHITE
        return RED
    return shader


def information():
    """A blue disc with a white "i", the twin of the information notice's small icon."""
    blue = (40, 110, 210, 255)

    def shader(u, v):
        if math.hypot(u - 0.5, v - 0.5) > 0.46:
            return None
        if math.hypot(u - 0.5, v - 0.27) <= 0.07:
            return WHITE
        if abs(u - 0.5) <= 0.065 and 0.4 <= v <= 0.78:
            return WHITE
        return blue
    return shader


def dots():
    def shader(u, v):
        for cx in (0.2, 0.5, 0.8):
            if math.hypot(u - cx, v - 0.5) <= 0.1:
                return LIGHT
        return None
    return shader


def layers():
    def rhombus(cy):
        return [(0.5, cy - 0.16), (0.9, cy), (0.5, cy + 0.16), (0.1, cy)]

    def shader(u, v):
        for cy in (0.3, 0.5, 0.7):
            pts = rhombus(cy)
            edges = [(pts[i], pts[(i + 1) % 4]) for i in range(4)]
            if any(seg_dist(u, v, a, b) <= 0.04 for a, b in edges):
                return LIGHT
            if in_polygon(u, v, pts):
                return None if cy != 0.3 else (32, 32, 32, 255)
        return None
    return shader


def back_arrow():
    return strokes([((0.62, 0.2), (0.32, 0.5)), ((0.32, 0.5), (0.62, 0.8))], 0.14, LIGHT)


def flag_en():
    def shader(u, v):
        if abs(u - 0.5) <= 0.1 or abs(v - 0.5) <= 0.14:
            return RED
        return WHITE
    return shader


def flag_cn():
    star = []
    for i in range(10):
        r = 0.2 if i % 2 == 0 else 0.08
        a = math.radians(-90 + 36 * i)
        star.append((0.28 + r * math.cos(a) * 0.7, 0.38 + r * math.sin(a)))

    def shader(u, v):
        if in_polygon(u, v, star):
            return YELLOW
        return RED
    return shader


def outline_render(x, y):
    """A processor of no particular model, drawn in light lines only: the
    body with its rack ears, the display window, a row of ports and the
    power light."""
    line = (170, 170, 170, 255)
    faint = (110, 110, 110, 255)

    def frame(left, top, right, bottom, width):
        inside = left <= x <= right and top <= y <= bottom
        return inside and (x - left < width or right - x < width or y - top < width or bottom - y < width)

    if frame(20, 50, 620, 130, 3) or frame(4, 56, 20, 124, 2) or frame(620, 56, 636, 124, 2):
        return line
    if frame(40, 65, 150, 115, 2):
        return line
    if 50 <= x <= 140 and 74 <= y <= 106 and int((x + y) / 8) % 3 == 0:
        return faint
    for i in range(6):
        px = 200 + i * (360.0 / 6)
        if frame(px + 6, 76, px + 54, 104, 2) or frame(px + 16, 80, px + 44, 88, 1):
            return line
    if (x - 592) ** 2 + (y - 90) ** 2 <= 36:
        return line
    return None


def device_render(accent, ports, outline):
    """A front view of a one-unit rack processor: a body, a display window,
    a row of ports and an accent band that tells the models apart."""
    def shader(u, v):
        x, y = u * 640, v * 180
        body = 20 <= x <= 620 and 50 <= y <= 130
        if outline:
            return outline_render(x, y)
        if not body:
            return None
        if 40 <= x <= 150 and 65 <= y <= 115:
            return (10, 30, 60, 255) if not (45 <= x <= 145 and 70 <= y <= 110) else (20, 80, 140, 255)
        if 170 <= x <= 176 and 60 <= y <= 120:
            return accent
        span = 400.0 / ports
        for i in range(ports):
            px = 200 + i * span
            if px + 4 <= x <= px + span - 4 and 75 <= y <= 105:
                return (18, 18, 18, 255) if not (px + 8 <= x <= px + span - 8 and 79 <= y <= 88) else accent
        if 585 <= x <= 600 and 84 <= y <= 96:
            return (0, 255, 0, 255)
        return (64, 64, 64, 255) if (y <= 54 or y >= 126) else (48, 48, 50, 255)
    return shader


# The first colour any of the shaders gives at a point: later shaders draw
# beneath earlier ones.
def layered(*shaders):
    def shader(u, v):
        for s in shaders:
            c = s(u, v)
            if c:
                return c
        return None
    return shader


def outlined(badge, rim):
    """The badge with a rim of colour rim round it, so that it stands apart
    from what is drawn under it."""
    def shader(u, v):
        c = badge(u, v)
        if c:
            return c
        for du, dv in ((0.05, 0), (-0.05, 0), (0, 0.05), (0, -0.05)):
            if badge(u + du, v + dv):
                return rim
        return None
    return shader


def emit(root, name, size, shader, samples=4):
    w, h = size
    base, ext = os.path.splitext(name)
    write_png(os.path.join(root, name), w, h, render(w, h, shader, samples))
    write_png(os.path.join(root, base + "@2x" + ext), 2 * w, 2 * h, render(2 * w, 2 * h, shader, samples))


def main():
    style = "widgets/style/resources"
    for size in (16,):
        emit(style, "icons/cancel_%dx%d.png" % (size, size), (size, size), cross(LIGHT))
        emit(style, "icons/close_%dx%d.png" % (size, size), (size, size), cross(WHITE))
        emit(style, "icons/done_%dx%d.png" % (size, size), (size, size), check())
        # The models' reset actions show this one, so it is the shared
        # widget kit's.
        emit("shared/components/gorvik_widgets/resources", "icons/reset_to_defaults_%dx%d.png" % (size, size),
             (size, size), ring_arrow(LIGHT, 0.12))
    emit(style, "icons/warning_32x32.png", (32, 32), warning())
    emit(style, "icons/error_32x32.png", (32, 32), error())
    emit("shared/components/halcyte_objects/resources", "icons/information_32x32.png", (32, 32), information())
    emit(style, "icons/more_22x22.png", (22, 22), dots())
    renders = {
        "W6": ((0, 121, 191, 255), 4),
        "Q7": ((255, 128, 0, 255), 6),
        "J4": ((0, 192, 0, 255), 2),
        "KV70": ((225, 29, 37, 255), 8),
        "X9": ((224, 224, 224, 255), 10),
    }
    for model, (accent, ports) in renders.items():
        emit(style, "renders/%s_640x180.png" % model, (640, 180), device_render(accent, ports, False), 1)
    emit(style, "renders/processor_outline_640x180.png", (640, 180), device_render(None, 0, True), 1)

    notes = "widgets/notifications/resources"
    emit(notes, "icons/cancel_22x22.png", (22, 22), cross(LIGHT))
    emit(notes, "icons/layers_22x22.png", (22, 22), layers())

    controls = "widgets/controls/resources"
    emit(controls, "icons/back_22x22.png", (22, 22), back_arrow())
    # The flags are shown at the combo box's icon size; one density suffices.
    write_png(os.path.join(controls, "icons/en.png"), 24, 16, render(24, 16, flag_en(), 4))
    write_png(os.path.join(controls, "icons/cn.png"), 24, 16, render(24, 16, flag_cn(), 4))

    screens = "widgets/main_window/resources"
    emit(screens, "icons/restart_32x32.png", (32, 32), ring_arrow(WHITE, 0.1))


if __name__ == "__main__":
    main()
