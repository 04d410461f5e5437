#!/usr/bin/env python3
"""Draws the icons of the layout page's buttons (run in this folder): a sheet
of paper with a sign on it for each action; 16 x 16 and 32 x 32 pixels,
32-bit with alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

PAPER = (250, 250, 245)
EDGE = (90, 90, 90)
BLUE = (40, 90, 160)
GREEN = (50, 140, 60)
RED = (190, 50, 40)
GREY = (120, 120, 120)


def sheet(x, y):
    """A sheet standing in the middle, with a dark edge."""
    if 0.18 <= x <= 0.82 and 0.08 <= y <= 0.92:
        if x < 0.24 or x > 0.76 or y < 0.14 or y > 0.86:
            return EDGE
        return PAPER
    return None


def on_sheet(sign):
    def drawn(x, y):
        mark = sign(x, y)
        return mark if mark else sheet(x, y)
    return drawn


def plus(colour):
    return lambda x, y: colour if (abs(x - 0.5) < 0.07 and abs(y - 0.5) < 0.25) or (
        abs(y - 0.5) < 0.07 and abs(x - 0.5) < 0.25) else None


def cross(x, y):
    return RED if abs(abs(x - 0.5) - abs(y - 0.5)) < 0.06 and abs(x - 0.5) < 0.25 else None


def arrow_down(x, y):
    if abs(x - 0.5) < 0.06 and 0.25 <= y <= 0.6:
        return BLUE
    if 0.55 <= y <= 0.78 and abs(x - 0.5) <= (0.78 - y) * 1.0:
        return BLUE
    return None


def two_arrows(x, y):
    if abs(y - 0.35) < 0.05 and 0.3 <= x <= 0.7:
        return BLUE
    if abs(y - 0.65) < 0.05 and 0.3 <= x <= 0.7:
        return GREEN
    return None


def disk(x, y):
    if 0.3 <= x <= 0.7 and 0.4 <= y <= 0.78:
        return BLUE if not (0.38 <= x <= 0.62 and 0.44 <= y <= 0.56) else PAPER
    return None


def lines(x, y):
    return GREY if 0.3 <= x <= 0.7 and any(abs(y - r) < 0.03 for r in (0.3, 0.45, 0.6, 0.75)) else None


def two_sheets(x, y):
    back = sheet(x + 0.12, y + 0.06)
    front = sheet(x - 0.06, y - 0.04)
    return front or back


def front(x, y):
    return GREEN if 0.3 <= x <= 0.7 and 0.3 <= y <= 0.45 else None


def wipe(x, y):
    return RED if abs((x - 0.5) + (y - 0.5)) < 0.06 and abs(x - 0.5) < 0.28 else None


def chain(x, y):
    ring = lambda cx, cy: 0.1 <= ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= 0.16
    if ring(0.4, 0.5) or ring(0.6, 0.5):
        return GREY
    return cross(x, y)


def printer(x, y):
    if 0.15 <= x <= 0.85 and 0.45 <= y <= 0.75:
        return EDGE
    if 0.3 <= x <= 0.7 and 0.2 <= y <= 0.45:
        return PAPER if x > 0.33 and x < 0.67 else EDGE
    return None


def printer_all(x, y):
    return printer(x, y) or (GREEN if 0.7 <= x <= 0.9 and 0.1 <= y <= 0.3 else None)


write_icon('layout_vordergrund.ico', on_sheet(front))           # 170
write_icon('layout_wischen.ico', on_sheet(wipe))                 # 171
write_icon('layout_drucken.ico', printer)                        # 172
write_icon('layout_laden.ico', on_sheet(arrow_down))             # 173
write_icon('layout_klonen.ico', two_sheets)                      # 174
write_icon('layout_entfernen.ico', on_sheet(cross))              # 175
write_icon('layout_variante.ico', on_sheet(two_arrows))          # 177
write_icon('layout_neu.ico', on_sheet(plus(GREEN)))              # 178
write_icon('layout_speichern_als.ico', on_sheet(disk))           # 179
write_icon('layout_alle_drucken.ico', printer_all)               # 193
write_icon('layout_zuordnungen.ico', chain)                      # 224
write_icon('layout_seite.ico', on_sheet(lines))                  # 176
