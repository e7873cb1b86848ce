#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""24-bit BMP pictures for the end-to-end scenarios, with no library beyond Python's.

  bmp24.py channels FILE          a 256 x 4 picture: every red, green and blue value
                                  alone, and a row mixing all three
  bmp24.py desaturated IN OUT     checks OUT is IN desaturated: each channel
                                  0.299 r + 0.587 g + 0.114 b rounded, halves to even
  bmp24.py runs FILE row|column N the runs of black along a row or column, "first-last" each
"""
import struct
import sys


def write(path, width, height, pixel):
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


def read(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    if bits != 24:
        sys.exit(f"{path}: {bits} bits a pixel, not 24")
    stride = (width * 3 + 3) & ~3
    top_down = height < 0
    height = abs(height)

    def pixel(x, y):
        row = y if top_down else height - 1 - y
        b, g, r = data[offset + row * stride + 3 * x: offset + row * stride + 3 * x + 3]
        return r, g, b

    return width, height, pixel


def channels(x, y):
    return [(x, 0, 0), (0, x, 0), (0, 0, x), (x, 255 - x, (x * 7) % 256)][y]


def luminance(r, g, b):
    q, rest = divmod(299 * r + 587 * g + 114 * b, 1000)
    return q + (rest > 500 or (rest == 500 and q % 2 == 1))


def main():
    command = sys.argv[1]
    if command == "channels":
        write(sys.argv[2], 256, 4, channels)
    elif command == "desaturated":
        w, h, before = read(sys.argv[2])
        w2, h2, after = read(sys.argv[3])
        if (w, h) != (w2, h2):
            sys.exit(f"the size changed from {w} x {h} to {w2} x {h2}")
        for y in range(h):
            for x in range(w):
                grey = luminance(*before(x, y))
                if after(x, y) != (grey, grey, grey):
                    sys.exit(f"pixel {x},{y} {before(x, y)} became {after(x, y)}, not {grey}")
    elif command == "runs":
        w, h, pixel = read(sys.argv[2])
        along, n = sys.argv[3], int(sys.argv[4])
        length = w if along == "row" else h
        runs, start = [], None
        for i in range(length + 1):
            black = i < length and pixel(*((i, n) if along == "row" else (n, i))) == (0, 0, 0)
            if black and start is None:
                start = i
            if not black and start is not None:
                runs.append(f"{start}-{i - 1}")
                start = None
        print(" ".join(runs))


if __name__ == "__main__":
    main()
