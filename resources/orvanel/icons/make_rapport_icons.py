#!/usr/bin/env python3
"""Draws the Rapport page's button icons (run in this folder): New (a
plus), Delete (a cross), Record (a red dot), Run (a green triangle), Stop (a
square), Edit (a pencil), Continue (a red dot with a bar), Change collection
(a folder) and Verbose (text lines); 16 x 16 and 32 x 32 pixels, 32-bit with
alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

BLUE = (40, 90, 160)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
GREY = (70, 70, 70)
YELLOW = (220, 180, 60)


def plus(x, y):
    if abs(x - 0.5) <= 0.1 and 0.15 <= y <= 0.85 or abs(y - 0.5) <= 0.1 and 0.15 <= x <= 0.85:
        return GREEN
    return None


def cross(x, y):
    if 0.15 <= x <= 0.85 and 0.15 <= y <= 0.85 and (abs(x - y) <= 0.1 or abs(x + y - 1.0) <= 0.1):
        return RED
    return None


def dot(x, y, cx=0.5):
    return RED if (x - cx) ** 2 + (y - 0.5) ** 2 <= 0.33 ** 2 else None


def triangle(x, y):
    return GREEN if 0.2 <= x <= 0.85 and abs(y - 0.5) <= (0.85 - x) * 0.6 else None


def square(x, y):
    return GREY if 0.22 <= x <= 0.78 and 0.22 <= y <= 0.78 else None


def pencil(x, y):
    # A shaft from bottom left to top right with a dark tip.
    d = abs((x - 0.2) - (0.8 - y))
    along = (x - 0.2 + 0.8 - y) / 2
    if d <= 0.12 and 0.0 <= along <= 0.6:
        return GREY if along < 0.12 else YELLOW
    return None


def dot_and_bar(x, y):
    if 0.1 <= x <= 0.22 and 0.2 <= y <= 0.8:
        return GREY
    return dot(x, y, cx=0.6)


def folder(x, y):
    if 0.12 <= x <= 0.88 and 0.3 <= y <= 0.82:
        return YELLOW
    if 0.12 <= x <= 0.45 and 0.2 <= y <= 0.3:
        return YELLOW
    return None


def lines(x, y):
    for top in (0.2, 0.42, 0.64):
        if top <= y <= top + 0.1 and 0.15 <= x <= (0.85 if top != 0.64 else 0.6):
            return BLUE
    return None


write_icon('rapport_neu.ico', plus)
write_icon('rapport_loeschen.ico', cross)
write_icon('rapport_aufnehmen.ico', dot)
write_icon('rapport_start.ico', triangle)
write_icon('rapport_stopp.ico', square)
write_icon('rapport_bearbeiten.ico', pencil)
write_icon('rapport_fortsetzen.ico', dot_and_bar)
write_icon('rapport_see.ico', folder)
write_icon('rapport_ausfuehrlich.ico', lines)
