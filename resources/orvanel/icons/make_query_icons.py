#!/usr/bin/env python3
"""Draws the query dialog's two button icons (run in this folder): the load
button's database drum with an arrow out of it, and the display button's
curve over two axes; 16 x 16 and 32 x 32 pixels, 32-bit with alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

DRUM = (70, 110, 170)
RIM = (30, 60, 110)
ARROW = (40, 150, 60)
AXIS = (50, 50, 50)
CURVE = (200, 40, 40)


def load_measurements(x, y):
    """A drum on the left, an arrow to the right below its middle."""
    if 0.08 <= x <= 0.52:
        cx = 0.30
        rx = 0.22
        top = ((x - cx) / rx) ** 2 + ((y - 0.18) / 0.08) ** 2
        if top <= 1.0:
            return RIM if top > 0.55 else DRUM
        if 0.18 <= y <= 0.78:
            bottom = ((x - cx) / rx) ** 2 + ((y - 0.78) / 0.08) ** 2
            return DRUM if y <= 0.78 or bottom <= 1.0 else None
        bottom = ((x - cx) / rx) ** 2 + ((y - 0.78) / 0.08) ** 2
        if bottom <= 1.0:
            return DRUM
    if 0.50 <= x <= 0.72 and abs(y - 0.55) <= 0.07:
        return ARROW
    if 0.68 <= x <= 0.95 and abs(y - 0.55) <= (0.95 - x) * 0.9:
        return ARROW
    return None


def display_measurements(x, y):
    """Two axes and a damped wave above the time axis."""
    import math
    if 0.08 <= x <= 0.16 and 0.08 <= y <= 0.92:
        return AXIS
    if 0.08 <= x <= 0.94 and 0.84 <= y <= 0.92:
        return AXIS
    if x > 0.16:
        wave = 0.5 - 0.3 * math.sin((x - 0.16) * 12.0) * math.exp(-(x - 0.16) * 1.5)
        if abs(y - wave) <= 0.06:
            return CURVE
    return None


write_icon('query_load.ico', load_measurements)
write_icon('query_display.ico', display_measurements)
