#!/usr/bin/env python3
"""Draws the Rapport editor's pictures (run in this folder): the strip of
line pictures (bitmap 171: 13 pictures of 12 x 12, magenta where
transparent, each in a colour of its own: 0 page command, 1 data page,
2 layouts, 3 graphic modules, 4 list, 5 archive, 6 comment, output and
label, 7 Show, 8 call and jump, 9 condition and otherwise, 10 definition,
11 return, 12 calculation) and the icons of its buttons (to the start, to
the end, duplicate, insert another Rapport); 16 x 16 and 32 x 32 pixels,
32-bit with alpha."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

MAGENTA = (255, 0, 255)
GREEN = (50, 140, 60)
GREY = (90, 90, 90)
PAPER = (250, 250, 245)
BLUE = (40, 90, 160)

# The colour of each line picture; the tests find the pictures by them.
COLOURS = [
    (128, 128, 128),  # 0 page command
    (40, 90, 200),    # 1 data page
    (40, 160, 60),    # 2 layouts
    (230, 140, 30),   # 3 graphic modules
    (0, 150, 150),    # 4 list
    (150, 90, 40),    # 5 archive
    (128, 128, 0),    # 6 comment, output, label
    (140, 60, 180),   # 7 Show
    (200, 40, 40),    # 8 call, jump
    (220, 190, 0),    # 9 condition, otherwise
    (20, 40, 120),    # 10 definition
    (220, 80, 160),   # 11 return
    (0, 190, 230),    # 12 calculation
]


def square(x, y):
    return 2 <= x <= 9 and 2 <= y <= 9


def page(x, y):
    return 2 <= x <= 9 and 1 <= y <= 10 and (x in (2, 9) or y in (1, 10) or y in (4, 7))


def bars(x, y):
    return (2 <= x <= 3 and y >= 6 or 5 <= x <= 6 and y >= 3 or 8 <= x <= 9 and y >= 5) and y <= 10


def frame(x, y):
    return 1 <= x <= 10 and 2 <= y <= 9 and (x in (1, 10) or y in (2, 9)) or 4 <= x <= 7 and 4 <= y <= 7


def rows(x, y):
    return 1 <= x <= 10 and y in (2, 3, 5, 6, 8, 9) and not (x == 3)


def box(x, y):
    return 1 <= x <= 10 and 3 <= y <= 10 or 3 <= x <= 8 and y == 2


def slashes(x, y):
    return 1 <= y <= 10 and (x == 11 - y or x == 11 - y - 4 or x == 11 - y - 5 or x == 11 - y + 1)


def eye(x, y):
    return abs(x - 5.5) + abs(y - 5.5) * 1.8 <= 5.5


def arrow(x, y):
    return 5 <= y <= 6 and 1 <= x <= 10 or abs(y - 5.5) <= x - 6 and x <= 10


def diamond(x, y):
    return abs(x - 5.5) + abs(y - 5.5) <= 5


def equals(x, y):
    return 1 <= x <= 10 and (3 <= y <= 4 or 7 <= y <= 8)


def back(x, y):
    return 5 <= y <= 6 and 1 <= x <= 10 or abs(y - 5.5) <= 5 - x and x >= 1


def plus(x, y):
    return 5 <= x <= 6 and 1 <= y <= 10 or 5 <= y <= 6 and 1 <= x <= 10


SHAPES = [square, bars, page, frame, rows, box, slashes, eye, arrow, diamond, equals, back, plus]


def write_strip(name):
    width, height = 12 * len(SHAPES), 12
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            n, px = divmod(x, 12)
            r, g, b = COLOURS[n] if SHAPES[n](px, y) else MAGENTA
            line += bytes((b, g, r))
        line += b'\0' * (row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + data)


def arrow_to(up):
    """An arrow with a bar where it ends: to the start or to the end."""
    def shape(x, y):
        t = y if up else 1 - y
        if 0.1 <= t <= 0.2 and 0.2 <= x <= 0.8:
            return GREY
        if 0.25 <= t <= 0.55 and abs(x - 0.5) <= (t - 0.25) * 1.1:
            return GREEN
        if 0.55 <= t <= 0.9 and abs(x - 0.5) < 0.1:
            return GREEN
        return None
    return shape


def sheet_at(left, top, x, y):
    if left <= x <= left + 0.5 and top <= y <= top + 0.62:
        if x < left + 0.06 or x > left + 0.44 or y < top + 0.06 or y > top + 0.56:
            return GREY
        return PAPER
    return None


def two_sheets(x, y):
    return sheet_at(0.38, 0.3, x, y) or sheet_at(0.12, 0.08, x, y)


def sheet_and_arrow(x, y):
    if 0.06 <= x <= 0.5 and abs(y - 0.5) <= 0.07:
        return BLUE
    if 0.4 <= x <= 0.58 and abs(y - 0.5) <= (0.58 - x) * 1.2:
        return BLUE
    return sheet_at(0.45, 0.19, x, y)


write_strip('rapport_befehle.bmp')
write_icon('befehl_anfang.ico', arrow_to(True))
write_icon('befehl_ende.ico', arrow_to(False))
write_icon('befehl_duplizieren.ico', two_sheets)
write_icon('rapport_einfuegen.ico', sheet_and_arrow)
