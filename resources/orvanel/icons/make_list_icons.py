#!/usr/bin/env python3
"""Draws the measurement list page's button icons (run in this folder): a
column chooser for the options, a struck-out green arrow for unmarking all,
a green arrow for marking and a blue ball for the focus. The update button
takes the groups page's eye (icon 159)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

DARK = (40, 40, 40)
BLUE = (30, 80, 200)
LIGHT_BLUE = (140, 180, 255)
RED = (190, 50, 40)
GREEN = (30, 150, 50)


def columns(x, y):
    if not (0.12 <= x <= 0.88 and 0.18 <= y <= 0.82):
        return None
    if y < 0.32:
        return (90, 90, 90)
    if abs(x - 0.37) < 0.03 or abs(x - 0.63) < 0.03 or x < 0.15 or x > 0.85 or y > 0.79:
        return DARK
    return (250, 250, 245)


def green_arrow(x, y):
    # pointing right: a shaft and a head
    if 0.15 <= x <= 0.55 and abs(y - 0.5) < 0.1:
        return GREEN
    if 0.5 <= x <= 0.88 and abs(y - 0.5) <= (0.88 - x) * 0.95:
        return GREEN
    return None


def unmark_all(x, y):
    if abs(x - (1 - y)) < 0.06 and 0.1 <= x <= 0.9:
        return RED
    return green_arrow(x, y)


def ball(x, y):
    d = ((x - 0.5) ** 2 + (y - 0.5) ** 2) ** 0.5
    if d > 0.36:
        return None
    if ((x - 0.4) ** 2 + (y - 0.38) ** 2) ** 0.5 < 0.1:
        return LIGHT_BLUE
    return BLUE


write_icon('liste_optionen.ico', columns)          # 194
write_icon('liste_alle_aufheben.ico', unmark_all)  # 212
write_icon('liste_markieren.ico', green_arrow)     # 152
write_icon('liste_fokus.ico', ball)                # 153
