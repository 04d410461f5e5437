#!/usr/bin/env python3
"""Draws the cover window's two cursors (run in this folder): the default
cursor, a thin cross with a small open square at its centre (hot spot in the
middle), and the move cursor, four arrows (hot spot in the middle); 32 x 32,
32-bit with alpha, black with a white rim."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import icon_image  # noqa: E402


def write_cursor(name, shape, hot_x, hot_y):
    data = icon_image(32, shape)
    out = struct.pack('<HHH', 0, 2, 1)
    out += struct.pack('<BBBBHHII', 32, 32, 0, 0, hot_x, hot_y, len(data), 22)
    with open(name, 'wb') as f:
        f.write(out + data)


def outlined(inside):
    def shape(x, y):
        if inside(x, y):
            return (0, 0, 0)
        for dx, dy in ((0.04, 0), (-0.04, 0), (0, 0.04), (0, -0.04)):
            if inside(x + dx, y + dy):
                return (255, 255, 255)
        return None
    return shape


def cross_with_box(x, y):
    cx, cy = x - 0.5, y - 0.5
    box = max(abs(cx), abs(cy))
    if 0.1 <= box <= 0.14:
        return True
    return (abs(cx) <= 0.025 and 0.18 <= abs(cy) <= 0.45) or (abs(cy) <= 0.025 and 0.18 <= abs(cx) <= 0.45)


def four_arrows(x, y):
    cx, cy = x - 0.5, y - 0.5
    if abs(cx) <= 0.04 and abs(cy) <= 0.4 or abs(cy) <= 0.04 and abs(cx) <= 0.4:
        return True
    for ax, ay in ((abs(cx), abs(cy)), (abs(cy), abs(cx))):
        if 0.28 <= ay <= 0.45 and ax <= (0.45 - ay) * 0.9:
            return True
    return False


write_cursor('CoverDefault.cur', outlined(cross_with_box), 16, 16)
write_cursor('CoverMove.cur', outlined(four_arrows), 16, 16)
