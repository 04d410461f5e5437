#!/usr/bin/env python3
"""Draws the pictures of the archive dialogs (run in this folder): the
pre-selection list's strip (8 pictures of 15 x 15, white where transparent;
0 an unmarked, 7 a marked measurement), the additional-info editor's strip
(3 pictures of 12 x 12, magenta where transparent; 0 an entry of the store,
2 an added entry) and the folder-load dialog's icon (a folder of archives)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

WHITE = (255, 255, 255)
MAGENTA = (255, 0, 255)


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


def measurement(x, y):
    picture, px = divmod(x, 15)
    if picture == 1:
        if 2 <= px <= 7 and 6 <= y <= 8:
            return (30, 150, 50)
        if 7 <= px <= 12 and abs(y - 7) <= 12 - px:
            return (30, 150, 50)
        return WHITE
    if picture == 2:
        d = ((px - 7) ** 2 + (y - 7) ** 2) ** 0.5
        if d <= 2.0 and px < 7 and y < 7:
            return (140, 180, 255)
        return (30, 80, 200) if d <= 5.5 else WHITE
    sheet = 3 <= px <= 11 and 1 <= y <= 13
    if not sheet:
        return WHITE
    if px in (3, 11) or y in (1, 13):
        return (90, 90, 90)
    if picture == 7:
        # marked: a red tick on the sheet
        if (px - 4 == y - 7 and 7 <= y <= 10) or (px + y == 18 and 4 <= y <= 10):
            return (200, 40, 40)
        return (255, 240, 200)
    if y % 3 == 0 and px < 10:
        return (40, 90, 160)
    return (250, 250, 245)


def info_entry(x, y):
    picture, px = divmod(x, 12)
    if not (2 <= px <= 9 and 3 <= y <= 8):
        return MAGENTA
    colours = {0: (40, 130, 40), 1: (110, 110, 110), 2: (200, 120, 30)}
    return colours[picture] if not (px >= 8 and abs(y - 5.5) > 10 - px) else MAGENTA


def folder(x, y):
    if 0.1 <= x <= 0.9 and 0.35 <= y <= 0.85:
        return (230, 190, 60) if 0.13 <= x <= 0.87 and 0.38 <= y <= 0.82 else (120, 90, 20)
    if 0.1 <= x <= 0.45 and 0.25 <= y < 0.35:
        return (200, 160, 40)
    if 0.55 <= x <= 0.8 and 0.15 <= y <= 0.5:
        return (40, 90, 160) if 0.58 <= x <= 0.77 and 0.18 <= y <= 0.47 else (250, 250, 245)
    return None


write_bmp('vorauswahl.bmp', 15 * 8, 15, measurement)          # 145
write_bmp('zusatzinfo.bmp', 12 * 3, 12, info_entry)            # 163
write_icon('archive_ordner.ico', folder)                       # 187
