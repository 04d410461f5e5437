#!/usr/bin/env python3
"""Draws the two pictures of the query dialog's details button (run in this
folder), 16 x 16 pixels, 24-bit: a triangle pointing down while the details
are hidden ("details_show.bmp") and pointing up while they are shown
("details_hide.bmp"), on the button face colour."""
import struct

FACE = (240, 240, 240)
MARK = (40, 90, 160)


def write_bmp(name, pixel):
    width = height = 16
    row = width * 3  # a multiple of 4 already
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up rows
        for x in range(width):
            r, g, b = pixel(x, y)
            data += bytes((b, g, r))
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + data)
    assert row * height == len(data)


def triangle(down):
    def pixel(x, y):
        t = (y - 4) if down else (11 - y)  # 0 at the wide edge
        if 0 <= t <= 6 and abs(x - 7.5) <= 7 - t:
            return MARK
        return FACE
    return pixel


write_bmp('details_show.bmp', triangle(True))
write_bmp('details_hide.bmp', triangle(False))
