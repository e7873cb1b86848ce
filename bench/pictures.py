# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmarks' pictures: smooth gradients and seeded noise, the same bytes on every run."""
import os
import subprocess

PYTHON = "/usr/bin/python3"  # the interpreter Debian's Pillow (python3-pil) belongs to

SCRIPT = r"""
import random, sys
from PIL import Image
n = int(sys.argv[1])
noise = Image.frombytes("L", (n, n), random.Random(7).randbytes(n * n))
radial = Image.radial_gradient("L").resize((n, n))
linear = Image.linear_gradient("L").rotate(30).resize((n, n))
blue = Image.blend(radial, noise, 0.25)
picture = Image.merge("RGB", (radial, linear, blue))
picture.save(sys.argv[2], "BMP")
picture.save(sys.argv[2][:-3] + "jpg", "JPEG", quality=90)
"""


def make_picture(folder, n):
    """Writes pN.bmp and pN.jpg (quality 90), n x n, into folder; returns the BMP's path."""
    bmp = os.path.join(folder, f"p{n}.bmp")
    subprocess.run([PYTHON, "-c", SCRIPT, str(n), bmp], check=True)
    return bmp
