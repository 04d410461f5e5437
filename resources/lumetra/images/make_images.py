"""Draws the program's pictures: the program icon, the three pane icons, the
favourites' page pictures (blue, green, red on magenta) and the message bar's
information, warning and error signs (on white, the bar's transparent colour).
Run from this folder: python3 make_images.py"""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from icon_writer import write_icon  # noqa: E402


def write_bmp(name, width, height, pixel):
    """A 24-bit bottom-up bitmap; pixel(x, y) gives (r, g, b) with y down."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + rows)


def page(colour):
    def shape(x, y):
        if 0.2 <= x <= 0.8 and 0.1 <= y <= 0.9:
            if x > 0.6 and y < 0.3 and (x - 0.6) > (y - 0.1):
                return None
            edge = x < 0.27 or x > 0.73 or y < 0.17 or y > 0.83
            return (40, 40, 40) if edge else colour
        return None
    return shape


def bars(colour):
    def shape(x, y):
        for top in (0.2, 0.45, 0.7):
            if top <= y <= top + 0.14 and 0.12 <= x <= 0.88:
                return colour
        return None
    return shape


def tree(x, y):
    if 0.1 <= x <= 0.4 and 0.1 <= y <= 0.3:
        return (200, 140, 20)
    if 0.45 <= x <= 0.9 and (0.4 <= y <= 0.56 or 0.72 <= y <= 0.88):
        return (30, 110, 200)
    if 0.22 <= x <= 0.28 and 0.3 <= y <= 0.8:
        return (90, 90, 90)
    if 0.22 <= x <= 0.45 and (0.45 <= y <= 0.51 or 0.77 <= y <= 0.83):
        return (90, 90, 90)
    return None


def info(x, y):
    if (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.2:
        if 0.44 <= x <= 0.56 and (0.2 <= y <= 0.32 or 0.4 <= y <= 0.8):
            return (255, 255, 255)
        return (30, 90, 200)
    return None


def lumetra(x, y):
    if (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.21:
        wave = 0.5 - 0.25 * math.sin((x - 0.1) * 2 * math.pi * 1.3)
        if abs(y - wave) < 0.07 and 0.12 < x < 0.88:
            return (255, 255, 255)
        return (20, 120, 110)
    return None


write_icon("lumetra.ico", lumetra)
write_icon("list-pane.ico", bars((30, 110, 200)))
write_icon("info-pane.ico", info)
write_icon("tree-pane.ico", tree)


def sample(shape, x, y, size, background):
    hits = 0
    acc = [0, 0, 0]
    for sy in range(4):
        for sx in range(4):
            c = shape((x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size)
            if c:
                hits += 1
                for i in range(3):
                    acc[i] += c[i]
    if hits < 8:
        return background
    return tuple(v // hits for v in acc)


pages = [page((60, 110, 220)), page((40, 170, 60)), page((210, 40, 40))]
write_bmp("favourites.bmp", 48, 16,
          lambda x, y: sample(pages[x // 16], x % 16, y, 16, (255, 0, 255)))


def triangle(x, y):
    if y >= 0.1 and y <= 0.9 and abs(x - 0.5) <= (y - 0.1) * 0.55:
        if 0.45 <= x <= 0.55 and (0.35 <= y <= 0.65 or 0.72 <= y <= 0.82):
            return (0, 0, 0)
        return (240, 200, 0)
    return None


def cross(x, y):
    if (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.2:
        if abs((x - 0.5) - (y - 0.5)) < 0.09 and abs(x - 0.5) < 0.25 or \
           abs((x - 0.5) + (y - 0.5)) < 0.09 and abs(x - 0.5) < 0.25:
            return (255, 255, 255)
        return (210, 30, 30)
    return None


for name, shape in (("message-info.bmp", info), ("message-warning.bmp", triangle),
                    ("message-error.bmp", cross)):
    write_bmp(name, 16, 16, lambda x, y, s=shape: sample(s, x, y, 16, (255, 255, 255)))
