#!/usr/bin/env python3
"""Draws the collector dialog's verbose button icon (run in this folder): a
page with text lines under a magnifying glass, 16 x 16 and 32 x 32 pixels,
32-bit with alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402


def verbose(x, y):
    """Colour of the point (x, y) in the unit square (y downwards), or None."""
    # The magnifying glass: ring and handle.
    cx, cy = 0.58, 0.58
    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if 0.17 <= d <= 0.25:
        return (40, 40, 40)
    if x > 0.72 and y > 0.72 and abs((x - 0.72) - (y - 0.72)) < 0.09 and x < 0.96:
        return (90, 60, 30)
    if d < 0.17:
        return (190, 225, 250)
    # The page with its lines.
    if 0.08 <= x <= 0.62 and 0.06 <= y <= 0.80:
        for line in (0.18, 0.32, 0.46, 0.60):
            if abs(y - line) < 0.035 and 0.14 <= x <= 0.56:
                return (70, 70, 160)
        return (250, 250, 250) if 0.11 <= x <= 0.59 and 0.09 <= y <= 0.77 else (120, 120, 120)
    return None


write_icon('collector_verbose.ico', verbose)
