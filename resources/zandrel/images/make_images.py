#!/usr/bin/env python3
"""Draws Zandrel's images (run in this folder): the strip of twenty 15 x 15
module-tree images of the take-over dialog (8-bit colour, magenta is
transparent; image n is the unselected form, n + 9 its selected form for
the images 2-10) and the two arrow icons of the carbon-copy page ("<<" and
">>", 16 x 16 and 32 x 32, 32-bit with alpha), and the scaling page's
icons: the step proposal (a calculator's "=" behind ">>") and the attached
scaling (two chain links), and the multi-value display's orientation and
alignment icons (lines of text flush left, centred, right or adapted, and
vertical bars), and the six line icons of the line
page (the four edges and the two diagonals, same form), and the layout
view's line-width icons (one, two and three units thick) and its three
cursors (32 x 32)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

MAGENTA = (255, 0, 255)
# Colours of the module kinds by image number: 1 page, 2 element, 3 text
# box, 4 curve plot, 5 spectrogram, 6 table, 7 multi-value display,
# 8 array data, 9 3-D plot, 10 picture.
KINDS = {1: (230, 230, 230), 2: (128, 128, 128), 3: (40, 110, 200), 4: (200, 60, 40), 5: (150, 60, 170),
         6: (40, 150, 60), 7: (200, 140, 30), 8: (60, 160, 200), 9: (110, 70, 40), 10: (230, 190, 60)}


def kind_of(index):
    if index in KINDS:
        return index, False
    if 11 <= index <= 19:
        return index - 9, True
    return None, False


def tree_pixel(index, x, y):
    kind, selected = kind_of(index)
    if kind is None:
        return MAGENTA
    colour = KINDS[kind]
    if selected and (x in (0, 14) or y in (0, 14)):
        return (255, 220, 0)
    if kind == 1:
        # A sheet of paper with a folded corner.
        if 3 <= x <= 11 and 1 <= y <= 13:
            if x >= 9 and y <= 3 and x - 9 > y - 1:
                return MAGENTA
            if x in (3, 11) or y in (1, 13):
                return (60, 60, 60)
            return colour
        return MAGENTA
    if not (2 <= x <= 12 and 2 <= y <= 12):
        return MAGENTA
    if x in (2, 12) or y in (2, 12):
        return (40, 40, 40)
    # A mark per kind inside the frame.
    if kind == 3 and y in (5, 7, 9) and 4 <= x <= 10:
        return (255, 255, 255)
    if kind == 4 and abs((12 - y) - (x - 2)) <= 0:
        return (255, 255, 255)
    if kind == 6 and (x in (5, 8) or y in (5, 8)):
        return (255, 255, 255)
    if kind == 7 and 4 <= y <= 10 and x in (4, 7, 10) and y >= 4 + (x - 4) // 2:
        return (255, 255, 255)
    if kind == 10 and (x - 7) ** 2 + (y - 6) ** 2 <= 4:
        return (255, 255, 255)
    return colour


def write_bmp8(path, width, height, pixel):
    palette = []
    pixels = []
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            colour = pixel(x, y)
            if colour not in palette:
                palette.append(colour)
            line.append(palette.index(colour))
        while len(line) % 4:
            line.append(0)
        pixels.append(bytes(line))
    assert len(palette) <= 256
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette) + bytes(4 * (256 - len(palette)))
    data = b''.join(pixels)
    offset = 14 + 40 + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    with open(path, 'wb') as f:
        f.write(header + info + table + data)


def arrow_left(x, y):
    # Two chevrons pointing left.
    for start in (0.18, 0.50):
        if abs(y - 0.5) <= 0.32 and 0 <= (x - start) - abs(y - 0.5) * 0.7 <= 0.13:
            return (30, 90, 170)
    return None


def arrow_right(x, y):
    return arrow_left(1.0 - x, y)


def line_icon(kind):
    # A grey box with the chosen line of the line element drawn thick.
    def shape(x, y):
        m = 0.12
        on = {
            'top': abs(y - m) <= 0.07 and m <= x <= 1 - m,
            'bottom': abs(y - (1 - m)) <= 0.07 and m <= x <= 1 - m,
            'left': abs(x - m) <= 0.07 and m <= y <= 1 - m,
            'right': abs(x - (1 - m)) <= 0.07 and m <= y <= 1 - m,
            'falling': abs(x - y) <= 0.09 and m <= x <= 1 - m,
            'rising': abs(x - (1 - y)) <= 0.09 and m <= x <= 1 - m,
        }[kind]
        if on:
            return (20, 40, 140)
        inside = m - 0.03 <= x <= 1 - m + 0.03 and m - 0.03 <= y <= 1 - m + 0.03
        edge = inside and (min(x, y) <= m + 0.03 or max(x, y) >= 1 - m - 0.03)
        return (170, 170, 170) if edge else None
    return shape


write_bmp8('ModuleTree.bmp', 20 * 15, 15, lambda x, y: tree_pixel(x // 15, x % 15, y))
write_icon('CarbonCopyAdd.ico', arrow_left)
write_icon('CarbonCopyRemove.ico', arrow_right)


def propose_step(x, y):
    # Two green chevrons pointing right, over a short bar.
    if 0.80 <= y <= 0.88 and 0.15 <= x <= 0.85:
        return (30, 30, 30)
    for start in (0.18, 0.48):
        if abs(y - 0.42) <= 0.28 and 0 <= (x - start) + abs(y - 0.42) * 0.7 - 0.2 <= 0.13:
            return (30, 140, 50)
    return None


def chain_links(x, y):
    # Two tilted rings that overlap.
    for cx, cy in ((0.36, 0.62), (0.64, 0.38)):
        u, v = x - cx, y - cy
        a, b = (u + v) * 0.7071, (u - v) * 0.7071
        r = (a / 0.30) ** 2 + (b / 0.15) ** 2
        if 0.55 <= r <= 1.0:
            return (90, 90, 90)
    return None


write_icon('ScaleProposeStep.ico', propose_step)
write_icon('ScaleAttached.ico', chain_links)


def text_lines(kind):
    # Four lines of text of different lengths, placed by the alignment.
    lengths = (0.8, 0.5, 0.7, 0.4)

    def shape(x, y):
        for i, length in enumerate(lengths):
            top = 0.14 + i * 0.2
            if not (top <= y <= top + 0.1):
                continue
            if kind == 'left':
                lo = 0.1
            elif kind == 'right':
                lo = 0.9 - length
            elif kind == 'centred':
                lo = 0.5 - length / 2
            else:
                lo = 0.1 if i % 2 == 0 else 0.9 - length
            if lo <= x <= lo + length:
                return (40, 40, 40) if kind != 'adapted' else (30, 90, 170)
        return None
    return shape


def vertical_bars(x, y):
    for left, height in ((0.12, 0.5), (0.42, 0.8), (0.72, 0.35)):
        if left <= x <= left + 0.18 and 0.9 - height <= y <= 0.9:
            return (200, 140, 30)
    if 0.9 < y <= 0.95 and 0.05 <= x <= 0.95:
        return (40, 40, 40)
    return None


write_icon('AlignLeft.ico', text_lines('left'))
write_icon('AlignRight.ico', text_lines('right'))
write_icon('AlignCentred.ico', text_lines('centred'))
write_icon('AlignAdapted.ico', text_lines('adapted'))
write_icon('BarsVertical.ico', vertical_bars)


for name, kind in (('LineTop', 'top'), ('LineBottom', 'bottom'), ('LineLeft', 'left'), ('LineRight', 'right'),
                   ('LineFalling', 'falling'), ('LineRising', 'rising')):
    write_icon(name + '.ico', line_icon(kind))


# The layout view: the line-width icons of the colours page (one, two and
# three units thick) and the view's three cursors.
def line_width_icon(n):
    half = 0.05 * n

    def shape(x, y):
        if 0.1 <= x <= 0.9 and abs(y - 0.5) <= half:
            return (20, 20, 20)
        return None
    return shape


for n in (1, 2, 3):
    write_icon('LineWidth%d.ico' % n, line_width_icon(n))


def write_cursor(name, shape, hot_x, hot_y):
    from icon_writer import icon_image
    data = icon_image(32, shape)
    out = struct.pack('<HHH', 0, 2, 1)
    out += struct.pack('<BBBBHHII', 32, 32, 0, 0, hot_x, hot_y, len(data), 22)
    with open(name, 'wb') as f:
        f.write(out + data)


def outlined(inside):
    """Black inside, a white rim one sample wide around it."""
    def shape(x, y):
        if inside(x, y):
            return (0, 0, 0)
        for dx, dy in ((0.04, 0), (-0.04, 0), (0, 0.04), (0, -0.04)):
            if inside(x + dx, y + dy):
                return (255, 255, 255)
        return None
    return shape


def four_arrows(x, y):
    cx, cy = x - 0.5, y - 0.5
    if abs(cx) <= 0.04 and abs(cy) <= 0.4 or abs(cy) <= 0.04 and abs(cx) <= 0.4:
        return True
    for ax, ay in ((abs(cx), abs(cy)), (abs(cy), abs(cx))):
        if 0.28 <= ay <= 0.45 and ax <= (0.45 - ay) * 0.9:
            return True
    return False


def moving_box(x, y):
    edge = 0.2 <= x <= 0.8 and 0.2 <= y <= 0.8 and not (0.26 < x < 0.74 and 0.26 < y < 0.74)
    return edge or four_arrows(0.5 + (x - 0.5) * 2.2, 0.5 + (y - 0.5) * 2.2) and 0.3 < x < 0.7 and 0.3 < y < 0.7


def arrow_with_plus(x, y):
    arrow = y <= 0.6 and x >= 0.02 and x <= 0.02 + y * 0.6 or 0.1 <= x <= 0.2 and 0.45 <= y <= 0.75
    plus = (abs(x - 0.72) <= 0.04 and 0.55 <= y <= 0.89) or (abs(y - 0.72) <= 0.04 and 0.55 <= x <= 0.89)
    return arrow or plus


write_cursor('MoveResize.cur', outlined(four_arrows), 16, 16)
write_cursor('DragModule.cur', outlined(moving_box), 16, 16)
write_cursor('ControlHeld.cur', outlined(arrow_with_plus), 1, 1)
