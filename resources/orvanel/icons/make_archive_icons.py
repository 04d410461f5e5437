#!/usr/bin/env python3
"""Draws the icons of the archive page's buttons (run in this folder): a
drum of an archive with a sign beside it for each action; 16 x 16 and
32 x 32 pixels, 32-bit with alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

DRUM = (200, 170, 110)
EDGE = (90, 70, 40)
BLUE = (40, 90, 160)
GREEN = (50, 140, 60)
RED = (190, 50, 40)
YELLOW = (230, 190, 40)


def drum(x, y):
    """An archive drum at the left, with a dark edge."""
    if 0.1 <= x <= 0.6 and 0.2 <= y <= 0.85:
        if x < 0.15 or x > 0.55 or y < 0.25 or y > 0.8 or abs(y - 0.4) < 0.03:
            return EDGE
        return DRUM
    return None


def with_sign(sign):
    def drawn(x, y):
        return sign(x, y) or drum(x, y)
    return drawn


def plus(x, y):
    return GREEN if (abs(x - 0.75) < 0.06 and abs(y - 0.3) < 0.2) or (
        abs(y - 0.3) < 0.06 and abs(x - 0.75) < 0.2) else None


def cross(x, y):
    return RED if abs(abs(x - 0.75) - abs(y - 0.3)) < 0.06 and abs(x - 0.75) < 0.18 else None


def double_cross(x, y):
    return cross(x, y) or (RED if abs(abs(x - 0.75) - abs(y - 0.7)) < 0.06 and abs(x - 0.75) < 0.18 else None)


def funnel(x, y):
    if 0.1 <= y <= 0.45 and abs(x - 0.75) <= 0.22 - (y - 0.1) * 0.45:
        return BLUE
    if 0.45 <= y <= 0.7 and abs(x - 0.75) < 0.05:
        return BLUE
    return None


def label(x, y):
    return YELLOW if 0.6 <= x <= 0.95 and 0.1 <= y <= 0.35 else None


def tick(x, y):
    return GREEN if (abs(y - (0.5 - (x - 0.65))) < 0.06 and 0.65 <= x <= 0.95) or (
        abs(y - (0.3 + (x - 0.55))) < 0.06 and 0.55 <= x <= 0.65) else None


def people(x, y):
    for cx in (0.7, 0.88):
        if ((x - cx) ** 2 + (y - 0.2) ** 2) ** 0.5 < 0.08 or (abs(x - cx) < 0.08 and 0.3 <= y <= 0.55):
            return BLUE
    return None


write_icon('archiv_entfernen.ico', with_sign(cross))             # 139
write_icon('archiv_markieren.ico', with_sign(tick))              # 163
write_icon('archiv_hinzu.ico', with_sign(plus))                  # 186
write_icon('archiv_alle_entfernen.ico', with_sign(double_cross)) # 188
write_icon('archiv_filter.ico', with_sign(funnel))               # 190
write_icon('archiv_namenszusatz.ico', with_sign(label))          # 191
write_icon('archiv_gruppe.ico', with_sign(people))               # 206
