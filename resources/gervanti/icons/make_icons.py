#!/usr/bin/env python3
"""Draws the result browser's button icons (run in this folder): a house for
"Home View" and a cog wheel for "Settings...", 16 x 16 and 32 x 32 pixels,
32-bit with alpha."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402


def house(x, y):
    """Colour of the point (x, y) in the unit square, or None."""
    if 0.15 <= x <= 0.85 and 0.48 <= y <= 0.9:
        if 0.42 <= x <= 0.58 and y >= 0.62:
            return (120, 70, 30)
        return (230, 230, 210)
    if y < 0.5 and abs(x - 0.5) <= (y - 0.08) * 1.05 and y >= 0.08:
        return (190, 40, 30)
    return None


def cog(x, y):
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    outer = 0.40 if math.cos(8 * a) > 0.2 else 0.32
    if r <= 0.12:
        return None
    if r <= outer:
        return (70, 90, 130)
    return None


write_icon('home.ico', house)
write_icon('settings.ico', cog)
