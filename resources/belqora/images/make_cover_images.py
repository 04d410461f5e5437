#!/usr/bin/env python3
"""Draws the cover window's two cursors (run in this folder): the default
cursor, a thin cross with a small open square at its centre (hot spot in the
middle), and the move cursor, four arrows (hot spot in the middle); 32 x 32,
32-bit with alpha, black with a white rim. Also the area cover's icons: the
points page's new, delete and change buttons (a point with a plus, a cross
or a pencil stroke) and the area page's four point shapes (circle line,
cross mark, square, filled circle), 16 x 16 and 32 x 32."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import outlined, write_cursor, write_icon  # noqa: E402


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


MARK = (150, 0, 150)
GREEN = (0, 150, 0)
RED = (200, 0, 0)
BLUE = (0, 70, 200)


def point(x, y):
    return (x - 0.35) ** 2 + (y - 0.5) ** 2 <= 0.02


def with_sign(sign, colour):
    def shape(x, y):
        if point(x, y):
            return MARK
        if sign(x, y):
            return colour
        return None
    return shape


def plus(x, y):
    return (abs(x - 0.75) <= 0.06 and 0.55 <= y <= 0.95) or (abs(y - 0.75) <= 0.06 and 0.55 <= x <= 0.95)


def cross(x, y):
    return 0.55 <= x <= 0.95 and 0.55 <= y <= 0.95 and (abs((x - 0.55) - (y - 0.55)) <= 0.08 or abs((x - 0.55) - (0.95 - y)) <= 0.08)


def pencil(x, y):
    return 0.5 <= x <= 0.95 and abs((x - 0.5) - (0.95 - y)) <= 0.08 and y >= 0.5


def circle_line(x, y):
    d = ((x - 0.5) ** 2 + (y - 0.5) ** 2) ** 0.5
    return MARK if 0.28 <= d <= 0.38 else None


def cross_mark(x, y):
    inside = 0.15 <= x <= 0.85 and 0.15 <= y <= 0.85
    return MARK if inside and (abs(x - y) <= 0.07 or abs(x - (1 - y)) <= 0.07) else None


def square(x, y):
    outer = 0.15 <= x <= 0.85 and 0.15 <= y <= 0.85
    inner = 0.25 < x < 0.75 and 0.25 < y < 0.75
    return MARK if outer and not inner else None


def disc(x, y):
    return MARK if (x - 0.5) ** 2 + (y - 0.5) ** 2 <= 0.38 ** 2 else None


write_icon('CoverNewPoint.ico', with_sign(plus, GREEN))
write_icon('CoverDeletePoint.ico', with_sign(cross, RED))
write_icon('CoverChangePoint.ico', with_sign(pencil, BLUE))
write_icon('CoverShapeCircle.ico', circle_line)
write_icon('CoverShapeCross.ico', cross_mark)
write_icon('CoverShapeSquare.ico', square)
write_icon('CoverShapeDisc.ico', disc)
