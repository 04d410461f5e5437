#!/usr/bin/env python3
"""Draws Belqora's icons (run in this folder): the N-dimensional plot's four
cell shapes (a rectangle and an ellipse, each with a dark outline or filled
in one colour) and its two colour-scale buttons (a ramp of colours along x,
"S", and along y, "SY"). 16 x 16 and 32 x 32, 32-bit with alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

FILL = (230, 150, 40)
OUTLINE = (40, 40, 40)


def rectangle(outlined):
    def shape(x, y):
        if not (0.15 <= x <= 0.85 and 0.25 <= y <= 0.75):
            return None
        if outlined and (x < 0.22 or x > 0.78 or y < 0.32 or y > 0.68):
            return OUTLINE
        return FILL
    return shape


def ellipse(outlined):
    def shape(x, y):
        d = ((x - 0.5) / 0.38) ** 2 + ((y - 0.5) / 0.28) ** 2
        if d > 1:
            return None
        if outlined and d > 0.65:
            return OUTLINE
        return FILL
    return shape


def ramp_colour(f):
    # From blue through green to red.
    if f < 0.5:
        g = f * 2
        return (0, int(255 * g), int(255 * (1 - g)))
    r = (f - 0.5) * 2
    return (int(255 * r), int(255 * (1 - r)), 0)


def ramp(along_x):
    def shape(x, y):
        a, b = (x, y) if along_x else (1 - y, x)
        if not (0.1 <= a <= 0.9 and 0.3 <= b <= 0.7):
            return None
        cell = int((a - 0.1) / 0.8 * 5)
        return ramp_colour(min(cell, 4) / 4)
    return shape


write_icon('NDShapeRectangle.ico', rectangle(True))
write_icon('NDShapeRectangleFilled.ico', rectangle(False))
write_icon('NDShapeEllipse.ico', ellipse(True))
write_icon('NDShapeEllipseFilled.ico', ellipse(False))
write_icon('NDScaleX.ico', ramp(True))
write_icon('NDScaleY.ico', ramp(False))
