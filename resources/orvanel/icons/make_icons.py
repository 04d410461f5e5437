#!/usr/bin/env python3
"""Draws the multi-selection dialog's four arrow icons (run in this folder):
one arrow to the right ("&>>"), one to the left ("&<<"), and each with a bar
at its start for "all" ("*>>") and "none" ("<<*"); 16 x 16 and 32 x 32
pixels, 32-bit with alpha."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
from icon_writer import write_icon  # noqa: E402

ARROW = (40, 90, 160)
BAR = (60, 140, 60)


def arrow_right(x, y, start=0.12):
    """A shaft from start to 0.55 and a head from 0.55 to 0.9."""
    if start <= x <= 0.56 and abs(y - 0.5) <= 0.09:
        return ARROW
    if 0.5 <= x <= 0.9 and abs(y - 0.5) <= (0.9 - x) * 0.95:
        return ARROW
    return None


def mirrored(shape):
    return lambda x, y: shape(1.0 - x, y)


def with_bar(shape):
    """The arrow from 0.3 on, a bar at 0.1-0.22: every item moves."""
    def drawn(x, y):
        if 0.1 <= x <= 0.22 and 0.15 <= y <= 0.85:
            return BAR
        return shape(x, y)
    return drawn


def arrow_right_all(x, y):
    return arrow_right(x, y, start=0.3)


write_icon('move_right.ico', arrow_right)
write_icon('move_left.ico', mirrored(arrow_right))
write_icon('select_all.ico', with_bar(arrow_right_all))
write_icon('select_none.ico', mirrored(with_bar(arrow_right_all)))
