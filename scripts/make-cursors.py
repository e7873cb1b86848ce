#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the canvas pointer pictures and writes them as .ico files of two
pictures each: 32 x 32, and 64 x 64 for screens scaled twice.

Usage: scripts/make-cursors.py [OUTPUT_DIR]   (default: GRAPHICS/ of the repository)

Each picture is a few filled polygons painted in order, each edged in a dark
outline so it reads on light and dark pictures alike. The hot spots the
program uses (tools/ui/CanvasCursors.cpp) are marked with HOT below.
Only the standard library is used.
"""
import math
import os
import struct
import sys

SIZE = 32
OUTLINE = (24, 24, 24, 255)


class Picture:
    """A pointer picture at a scale: coordinates are those of the 32 x 32 picture."""

    def __init__(self, scale=1):
        self.scale = scale
        self.size = SIZE * scale
        self.px = [[(0, 0, 0, 0)] * self.size for _ in range(self.size)]

    def polygon(self, points, colour, outline=OUTLINE):
        k, n = self.scale, self.size
        points = [(x * k, y * k) for x, y in points]
        inside = [[_inside(points, x + 0.5, y + 0.5) for x in range(n)] for y in range(n)]
        for y in range(n):
            for x in range(n):
                if not inside[y][x]:
                    continue
                # The outline is one pixel of the 32 x 32 picture wide at every scale.
                edge = any(
                    not (0 <= x + dx * d < n and 0 <= y + dy * d < n and inside[y + dy * d][x + dx * d])
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)) for d in range(1, k + 1))
                self.px[y][x] = outline if (edge and outline) else colour

    def dot(self, x, y, colour=OUTLINE):
        k = self.scale
        if 0 <= x < SIZE and 0 <= y < SIZE:
            for v in range(y * k, y * k + k):
                for u in range(x * k, x * k + k):
                    self.px[v][u] = colour

    def disc(self, cx, cy, r, colour):
        self.polygon([(cx + r * math.cos(a * math.pi / 12), cy + r * math.sin(a * math.pi / 12))
                      for a in range(24)], colour)

    def bitmap(self):
        """A 32-bit BMP icon picture: colour rows then the AND mask, both bottom-up."""
        n = self.size
        xor = bytearray()
        mask = bytearray()
        for y in reversed(range(n)):
            bits = 0
            for x in range(n):
                r, g, b, a = self.px[y][x]
                xor += bytes((b, g, r, a))
                if a == 0:
                    bits |= 1 << (n - 1 - x)
            mask += bits.to_bytes(n // 8, "big")
        header = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        return header + bytes(xor) + bytes(mask)


def ico(pictures):
    """An .ico file holding the pictures, smallest first."""
    images = [p.bitmap() for p in pictures]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for p, image in zip(pictures, images):
        data += struct.pack("<BBBBHHII", p.size % 256, p.size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return data + b"".join(images)


def _inside(points, x, y):
    hit = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def along(tip, direction, u0, u1, half0, half1):
    """A quad along an axis from a tip: u runs along `direction`, half widths at both ends."""
    (tx, ty), (dx, dy) = tip, direction
    length = math.hypot(dx, dy)
    dx, dy = dx / length, dy / length
    nx, ny = -dy, dx
    return [(tx + dx * u0 + nx * half0, ty + dy * u0 + ny * half0),
            (tx + dx * u1 + nx * half1, ty + dy * u1 + ny * half1),
            (tx + dx * u1 - nx * half1, ty + dy * u1 - ny * half1),
            (tx + dx * u0 - nx * half0, ty + dy * u0 - ny * half0)]


def pencil(p):
    tip, up_right = (1.5, 30.5), (1, -1)  # HOT (1, 30): the graphite point
    p.polygon(along(tip, up_right, 9, 33, 4.6, 4.6), (250, 200, 40, 255))    # yellow body
    p.polygon(along(tip, up_right, 9, 33, 1.2, 1.2), (255, 225, 110, 255), None)  # highlight
    p.polygon(along(tip, up_right, 33, 36, 4.6, 4.6), (170, 170, 180, 255))  # metal band
    p.polygon(along(tip, up_right, 36, 41, 4.6, 4.6), (240, 130, 150, 255))  # eraser
    p.polygon(along(tip, up_right, 0, 9.5, 0.2, 4.8), (235, 200, 150, 255))  # sharpened wood
    p.polygon(along(tip, up_right, 0, 4, 0.2, 2.2), (40, 40, 40, 255))       # graphite
    p.dot(1, 30)
    return p


def pipette(p):
    tip, up_right = (1.5, 30.5), (1, -1)  # HOT (1, 30): the dropper's tip
    p.polygon(along(tip, up_right, 0, 9, 0.8, 2.0), (200, 230, 250, 255))   # nozzle
    p.polygon(along(tip, up_right, 8, 25, 3.2, 3.2), (200, 230, 250, 255))  # glass
    p.polygon(along(tip, up_right, 9, 17, 2.0, 2.0), (40, 110, 220, 255), None)  # liquid
    p.polygon(along(tip, up_right, 25, 28, 4.8, 4.8), (110, 110, 120, 255))  # collar
    p.polygon(along(tip, up_right, 28, 40, 4.2, 4.2), (60, 60, 70, 255))    # bulb
    p.dot(1, 30)
    return p


def spray(p):
    p.polygon([(15, 13), (28, 13), (28, 31), (15, 31)], (210, 50, 50, 255))   # can
    p.polygon([(15, 19), (28, 19), (28, 25), (15, 25)], (245, 245, 245, 255))  # label
    p.polygon([(16, 13), (18, 9.5), (25, 9.5), (27, 13)], (170, 170, 180, 255))  # shoulder
    p.polygon([(19, 6), (24, 6), (24, 10), (19, 10)], (60, 60, 70, 255))      # cap
    p.polygon([(15, 7), (19, 7), (19, 9), (15, 9)], (60, 60, 70, 255))        # nozzle
    # The mist, centred on the hot spot.
    for x, y in ((6, 6), (3, 4), (9, 3), (4, 9), (10, 8), (7, 1), (1, 7), (12, 5), (8, 11), (2, 2)):
        p.dot(x, y, (210, 50, 50, 255))
    for x, y in ((5, 6), (7, 6), (6, 5), (6, 7)):  # HOT (6, 6): the middle of the mist
        p.dot(x, y)
    return p


def flood(p):
    # A paint bucket tipped to the left, pouring onto the hot spot.
    mouth, to_base = (11, 12), (1, -0.55)
    p.polygon(along(mouth, to_base, 0, 17, 8, 5.5), (170, 175, 190, 255))       # bucket
    p.polygon(along(mouth, to_base, 0, 2.5, 8, 7.6), (40, 110, 220, 255))      # paint at the rim
    p.polygon(along(mouth, to_base, 6, 8, 7.2, 7.0), (120, 125, 140, 255), None)  # hoop
    p.polygon([(11.5, 16.5), (16, 19.5), (7, 27), (3, 25)], (40, 110, 220, 255))  # pouring stream
    p.disc(3.5, 27.5, 3.2, (40, 110, 220, 255))                                # drop
    p.dot(3, 29)  # HOT (3, 29): where the paint lands
    return p


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "GRAPHICS")
    os.makedirs(out, exist_ok=True)
    for name, draw in (("Pencil.ico", pencil), ("Pipet.ico", pipette), ("Spray.ico", spray), ("Flood.ico", flood)):
        pictures = [Picture(scale) for scale in (1, 2)]
        for p in pictures:
            draw(p)
        with open(os.path.join(out, name), "wb") as f:
            f.write(ico(pictures))


if __name__ == "__main__":
    main()
