#!/usr/bin/env python3
"""Draws the groups page's pictures (run in this folder): the icons of its
buttons (an eye for a shown group, a struck-out eye for a hidden one, arrows
up and down for the order) and the list's strip of group pictures (bitmap
197: 21 pictures of 15 x 15, magenta where transparent; three coloured
dots, one colour set per picture)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

MAGENTA = (255, 0, 255)
DARK = (40, 40, 40)
BLUE = (40, 90, 160)
RED = (190, 50, 40)
GREEN = (50, 140, 60)


def eye(x, y):
    d = ((x - 0.5) ** 2 + ((y - 0.5) * 2.2) ** 2) ** 0.5
    if ((x - 0.5) ** 2 + (y - 0.5) ** 2) ** 0.5 < 0.12:
        return DARK
    if abs(d - 0.4) < 0.05:
        return BLUE
    return None


def hidden_eye(x, y):
    if abs(x - y) < 0.06 and 0.1 <= x <= 0.9:
        return RED
    return eye(x, y)


def arrow(up):
    def shape(x, y):
        t = y if up else 1 - y
        if 0.15 <= t <= 0.5 and abs(x - 0.5) <= (t - 0.15) * 1.1:
            return GREEN
        if 0.5 <= t <= 0.85 and abs(x - 0.5) < 0.1:
            return GREEN
        return None
    return shape


def write_bmp(name, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b'\0' * (row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + data)


PALETTE = [(255, 0, 0), (0, 160, 0), (0, 0, 255), (230, 180, 0), (160, 0, 160), (0, 160, 160), (90, 90, 90)]


def group_strip(x, y):
    picture, px = divmod(x, 15)
    for k, (cx, cy) in enumerate(((4, 4), (10, 4), (7, 10))):
        if (px - cx) ** 2 + (y - cy) ** 2 <= 9:
            return PALETTE[(picture + k) % len(PALETTE)]
    return MAGENTA


write_icon('gruppe_gezeigt.ico', eye)            # 159
write_icon('gruppe_verborgen.ico', hidden_eye)   # 244
write_icon('gruppe_vor.ico', arrow(True))        # 181
write_icon('gruppe_zurueck.ico', arrow(False))   # 182
write_bmp('gruppen.bmp', 15 * 21, 15, group_strip)  # 197
