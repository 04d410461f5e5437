#!/usr/bin/env python3
"""Draws the parameter-database browse button's icon (run in this folder): a
database cylinder before an open folder, 16 x 16 and 32 x 32 pixels, 32-bit
with alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402


def paramdb(x, y):
    """Colour of the point (x, y) in the unit square (y downwards), or None."""
    # The cylinder: a body with an elliptic top and bottom.
    cx, rx, ry = 0.62, 0.28, 0.09
    top, bottom = 0.38, 0.88
    dx = (x - cx) / rx
    if abs(dx) <= 1.0:
        h = ry * (1.0 - dx * dx) ** 0.5
        if abs(y - top) <= h:
            return (150, 200, 240)
        if top <= y <= bottom + h:
            band = abs(y - (top + 0.17) - h) < 0.025 or abs(y - (top + 0.34) - h) < 0.025
            return (40, 90, 160) if band else (60, 120, 200)
    # The folder behind it.
    if 0.06 <= x <= 0.55 and 0.22 <= y <= 0.72:
        return (235, 190, 60)
    if 0.06 <= x <= 0.28 and 0.14 <= y < 0.22:
        return (210, 160, 40)
    return None


write_icon('paramdb_browse.ico', paramdb)
