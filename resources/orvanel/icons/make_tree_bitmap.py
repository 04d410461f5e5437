#!/usr/bin/env python3
"""Draws the data page's tree pictures (run in this folder): a strip of 25
pictures of 15 x 15 pixels, magenta where transparent, 24-bit. Their roles:
0 root, 1 container, 2 further information, 3 channel, 6 single value or
parameter, 8 report, 9 instrument without kind, 10 mode, 11 deeper level,
12 summary info, 13 report selected, 15 mode selected, 16 info selected,
17 deeper level selected, 18 info, 19 info in the summary, 20 part or curve
parameter, 21 channel selected, 22 single value selected, 23 instrument
selected, 24 instrument without kind selected; 4, 5, 7 and 14 are spare."""
import struct

W, H, N = 15, 15, 25
MAGENTA = (255, 0, 255)

ROLES = {
    0: ('box', (40, 90, 160)), 1: ('folder', (230, 190, 60)), 2: ('folder', (120, 180, 230)),
    3: ('wave', (40, 140, 60)), 4: ('dot', (128, 128, 128)), 5: ('dot', (128, 128, 128)),
    6: ('bar', (200, 60, 60)), 7: ('dot', (128, 128, 128)), 8: ('page', (90, 90, 90)),
    9: ('wave', (120, 120, 120)), 10: ('diamond', (160, 60, 160)), 11: ('dot', (60, 60, 60)),
    12: ('tag', (40, 130, 40)), 13: ('page', (30, 60, 200)), 14: ('dot', (128, 128, 128)),
    15: ('diamond', (30, 60, 200)), 16: ('tag', (30, 60, 200)), 17: ('dot', (30, 60, 200)),
    18: ('tag', (110, 110, 110)), 19: ('tag', (200, 120, 30)), 20: ('dot', (150, 100, 40)),
    21: ('wave', (30, 60, 200)), 22: ('bar', (30, 60, 200)), 23: ('wave', (30, 60, 200)),
    24: ('wave', (30, 60, 200)),
}


def inside(shape, x, y):
    if shape == 'box':
        return 2 <= x <= 12 and 2 <= y <= 12 and (x in (2, 12) or y in (2, 12) or (x + y) % 4 == 0)
    if shape == 'folder':
        return (2 <= x <= 12 and 5 <= y <= 12) or (2 <= x <= 6 and 3 <= y <= 4)
    if shape == 'wave':
        import math
        return abs(y - (7 + 4 * math.sin((x - 1) * 0.8))) <= 1.0 and 1 <= x <= 13
    if shape == 'bar':
        return (3 <= x <= 5 and 6 <= y <= 12) or (7 <= x <= 9 and 3 <= y <= 12) or (11 <= x <= 12 and 8 <= y <= 12)
    if shape == 'page':
        return 3 <= x <= 11 and 1 <= y <= 13 and (x in (3, 11) or y in (1, 13) or (y % 3 == 0 and x < 10))
    if shape == 'diamond':
        return abs(x - 7) + abs(y - 7) <= 5
    if shape == 'tag':
        return 2 <= x <= 12 and 4 <= y <= 10 and not (x >= 10 and abs(y - 7) > 12 - x)
    return (x - 7) ** 2 + (y - 7) ** 2 <= 9


def pixel(x, y):
    picture, px = divmod(x, W)
    shape, colour = ROLES[picture]
    return colour if inside(shape, px, y) else MAGENTA


def main():
    width = W * N
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b'\0' * (row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open('data_tree.bmp', 'wb') as f:
        f.write(header + info + data)


if __name__ == '__main__':
    main()
