"""Draws the measurement list's pictures: the nine buttons of its toolbar
(column choice, count, grouping, mark, un-mark, focus, hide, show, remove)
and the six small row pictures, 16x15 each; the toolbar's on light grey,
the rows' on magenta (the transparent colour of each).
Run from this folder: python3 make_list_images.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_images import write_bmp  # noqa: E402

MAGENTA = (255, 0, 255)


def columns(x, y):
    if 2 <= y <= 12 and x in (2, 7, 12):
        return (60, 60, 60)
    if y in (2, 12) and 2 <= x <= 12:
        return (60, 60, 60)
    if 3 <= y <= 4 and 3 <= x <= 11:
        return (30, 110, 200)
    return None


def count(x, y):
    if 3 <= y <= 11 and x in (4, 8, 12) and not (y == 7 and x == 12):
        return (40, 40, 40)
    if y == 7 and 2 <= x <= 13:
        return (40, 40, 40)
    return None


def grouping(x, y):
    for cx, cy, c in ((5, 5, (230, 60, 60)), (10, 5, (60, 180, 60)), (7, 10, (60, 90, 230))):
        if (x - cx) ** 2 + (y - cy) ** 2 <= 7:
            return c
    return None


def mark(x, y):
    if abs(x - 8) + abs(y - 7) <= 5:
        return (0, 200, 0)
    return None


def unmark(x, y):
    if abs(x - 8) + abs(y - 7) <= 5:
        return (200, 200, 200) if abs(x - y - 1) > 1 else (200, 0, 0)
    return None


def focus(x, y):
    d = (x - 8) ** 2 + (y - 7) ** 2
    if d <= 9:
        return (50, 200, 255)
    if 25 <= d <= 36:
        return (20, 20, 120)
    return None


def hide(x, y):
    if abs(x - y - 1) <= 1 or abs(x + y - 15) <= 1:
        return (90, 90, 90)
    return None


def show(x, y):
    if 4 <= y <= 10 and ((x - 8) ** 2) / 36 + ((y - 7) ** 2) / 9 <= 1:
        return (30, 30, 30) if (x - 8) ** 2 + (y - 7) ** 2 <= 4 else (250, 250, 250)
    return None


def remove(x, y):
    if 3 <= x <= 12 and 4 <= y <= 13 and (x in (3, 12) or y == 13 or x in (6, 9)):
        return (120, 60, 20)
    if y == 2 and 2 <= x <= 13:
        return (120, 60, 20)
    return None


def dot(colour):
    def shape(x, y):
        return colour if (x - 8) ** 2 + (y - 7) ** 2 <= 16 else None
    return shape


def strip(name, shapes, background=MAGENTA):
    def pixel(x, y):
        value = shapes[x // 16](x % 16, y)
        return value if value else background
    write_bmp(name, 16 * len(shapes), 15, pixel)


if __name__ == "__main__":
    strip("list-toolbar.bmp", [columns, count, grouping, mark, unmark, focus, hide, show, remove],
          (192, 192, 192))
    strip("list-rows.bmp", [dot(c) for c in ((0, 255, 0), (50, 200, 255), (255, 0, 0), (200, 200, 200),
                                            (255, 255, 0), (255, 50, 220))])
