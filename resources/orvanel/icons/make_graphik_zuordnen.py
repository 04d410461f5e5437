#!/usr/bin/env python3
"""Draws the graphic assignment dialog's pictures (run in this folder).

graphik_module.bmp: a strip of 20 pictures of 15 x 15 pixels, magenta where
transparent, 24-bit: 1 layout page, 2 grouping node (and any module while a
Rapport builds the tree), 3 text box, 4 curve plot, 5 spectrogram, 6 table,
7 multi-value display, 8 3-D container, 10 any other module; 11 to 19 the
same selected (blue); 0 and 9 are spare.

graphik_marken.bmp: the tree's marks, 5 pictures of 13 x 13: 0 none,
1 assigned to no box (hollow circle), 2 assigned to this box (green tick),
3 held by another box that takes one source only (red square), 4 held by
another box as one of several sources (orange circle).

graphik_expandieren.ico ("+") and graphik_zusammenfalten.ico ("-"); the
add button takes the right arrow of the multi-selection dialogs, the
remove button the archive page's delete icon."""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

MAGENTA = (255, 0, 255)
SELECTED = (30, 60, 200)

MODULE_ROLES = {
    0: ('dot', (128, 128, 128)), 1: ('page', (90, 90, 90)), 2: ('folder', (230, 190, 60)),
    3: ('text', (40, 40, 40)), 4: ('wave', (40, 140, 60)), 5: ('grid', (160, 60, 160)),
    6: ('table', (40, 90, 160)), 7: ('bar', (200, 60, 60)), 8: ('cube', (120, 80, 40)),
    9: ('dot', (128, 128, 128)), 10: ('box', (110, 110, 110)),
}
for n in range(3, 11):
    MODULE_ROLES[n + 9] = (MODULE_ROLES[n][0], SELECTED)
MODULE_ROLES[11] = ('folder', SELECTED)


def module_inside(shape, x, y):
    if shape == 'page':
        return 3 <= x <= 11 and 1 <= y <= 13 and (x in (3, 11) or y in (1, 13) or (y % 3 == 0 and x < 10))
    if shape == 'folder':
        return (2 <= x <= 12 and 5 <= y <= 12) or (2 <= x <= 6 and 3 <= y <= 4)
    if shape == 'text':
        return (2 <= x <= 12 and 2 <= y <= 3) or (6 <= x <= 8 and 2 <= y <= 12)
    if shape == 'wave':
        return (abs(y - (7 + 4 * math.sin((x - 1) * 0.8))) <= 1.0 and 1 <= x <= 13) or x == 1 or y == 13
    if shape == 'grid':
        return 1 <= x <= 13 and 1 <= y <= 13 and (x + 2 * y) % 5 < 2
    if shape == 'table':
        return 1 <= x <= 13 and 2 <= y <= 12 and (x in (1, 7, 13) or y in (2, 6, 9, 12))
    if shape == 'bar':
        return (3 <= x <= 5 and 6 <= y <= 12) or (7 <= x <= 9 and 3 <= y <= 12) or (11 <= x <= 12 and 8 <= y <= 12)
    if shape == 'cube':
        return (2 <= x <= 10 and 4 <= y <= 12 and (x in (2, 10) or y in (4, 12))) or \
               (x - y == 2 and 4 <= x <= 12) or (x == 12 and 2 <= y <= 10) or (y == 2 and 4 <= x <= 12)
    if shape == 'box':
        return 2 <= x <= 12 and 2 <= y <= 12 and (x in (2, 12) or y in (2, 12))
    return (x - 7) ** 2 + (y - 7) ** 2 <= 9


def mark_pixel(n, x, y):
    d2 = (x - 6) ** 2 + (y - 6) ** 2
    if n == 1 and 12 <= d2 <= 25:
        return (90, 90, 90)
    if n == 2 and ((x <= 5 and abs(y - (x + 3)) <= 1) or (x >= 5 and abs(y - (13 - x)) <= 1)) and 1 <= x <= 11:
        return (20, 150, 20)
    if n == 3 and 2 <= x <= 10 and 2 <= y <= 10:
        return (210, 30, 30)
    if n == 4 and d2 <= 20:
        return (240, 150, 20)
    return MAGENTA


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


def module_pixel(x, y):
    picture, px = divmod(x, 15)
    shape, colour = MODULE_ROLES.get(picture, ('dot', (128, 128, 128)))
    return colour if module_inside(shape, px, y) else MAGENTA


def plus(x, y):
    if (0.15 <= x <= 0.85 and abs(y - 0.5) <= 0.08) or (0.15 <= y <= 0.85 and abs(x - 0.5) <= 0.08):
        return (40, 90, 160)
    return None


def minus(x, y):
    return (40, 90, 160) if 0.15 <= x <= 0.85 and abs(y - 0.5) <= 0.08 else None


write_bmp('graphik_module.bmp', 15 * 20, 15, module_pixel)
write_bmp('graphik_marken.bmp', 13 * 5, 13, lambda x, y: mark_pixel(x // 13, x % 13, y))
write_icon('graphik_expandieren.ico', plus)
write_icon('graphik_zusammenfalten.ico', minus)
