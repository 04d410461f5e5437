#!/usr/bin/env python3
"""Draws the result browser's bitmaps: the strip of 22 tree-level icons
(15 x 15 each, black is transparent; the icon of a level kind is at the
kind's index, its selected form right after it) and the 48 x 12 drag image
of the options dialog's level list. Run it again after changing a shape."""
import struct

def write_bmp(path, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)

# Colours of the level kinds (mode, phys. mode, control values, rotor,
# instrument, sensor); the separator has a grey bar.
COLOURS = {2: (128, 128, 128), 4: (40, 110, 200), 6: (60, 160, 200), 8: (150, 100, 40), 10: (170, 120, 50),
           12: (190, 140, 60), 14: (200, 60, 40), 16: (40, 150, 60), 18: (140, 60, 170), 20: (90, 90, 90)}

def icon(index, x, y):
    kind = index & ~1
    selected = index & 1
    colour = COLOURS.get(kind)
    if colour is None:
        return (0, 0, 0)
    if kind == 2:
        return colour if y in (7, 8) and 1 <= x <= 13 else (0, 0, 0)
    inside = 2 <= x <= 12 and 2 <= y <= 12
    if selected:
        colour = tuple(min(255, c + 70) for c in colour)
        if (x in (1, 13) and 1 <= y <= 13) or (y in (1, 13) and 1 <= x <= 13):
            return (255, 220, 0)
    if not inside:
        return (0, 0, 0)
    # A mark per kind: rows for modes, a circle for rotors, a bar for instruments.
    if kind in (4, 6) and y % 3 == 0:
        return (255, 255, 255)
    if kind == 14 and (x - 7) ** 2 + (y - 7) ** 2 <= 6:
        return (255, 255, 255)
    if kind == 16 and 6 <= x <= 8:
        return (255, 255, 255)
    if kind == 18 and abs(x - 7) + abs(y - 7) <= 3:
        return (255, 255, 255)
    if kind in (8, 10, 12) and x == 2 + (kind - 8):
        return (255, 255, 255)
    return colour

write_bmp('digger_levels.bmp', 22 * 15, 15, lambda x, y: icon(x // 15, x % 15, y))

def drag(x, y):
    if y in (0, 11) or x in (0, 47):
        return (60, 60, 60)
    if 4 <= y <= 7 and 4 <= x <= 36:
        return (40, 110, 200)
    if 38 <= x <= 44 and abs(y - 5.5) <= (44 - x) * 0.8:
        return (40, 110, 200)
    return (230, 230, 240)

write_bmp('digger_drag.bmp', 48, 12, drag)
