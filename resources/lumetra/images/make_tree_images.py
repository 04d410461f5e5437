"""Draws the content tree's pictures: the 17 node pictures, 15x15 each on
pure red (their transparent colour), and the two buttons of its toolbar
(construction menu, quick data view), 16x15 each on light grey.
Run from this folder: python3 make_tree_images.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_images import write_bmp  # noqa: E402

RED = (255, 0, 0)
GREY = (192, 192, 192)
DARK = (50, 50, 50)


def folder(colour):
    def shape(x, y):
        if 1 <= x <= 6 and 2 <= y <= 3:
            return colour
        if 1 <= x <= 13 and 3 <= y <= 12:
            return DARK if x in (1, 13) or y in (3, 12) else colour
        return None
    return shape


def database(x, y):
    if 2 <= x <= 12 and 2 <= y <= 12:
        if y in (2, 6, 9, 12) or x in (2, 12):
            return (20, 60, 140)
        return (120, 170, 240)
    return None


def page(colour):
    def shape(x, y):
        if 3 <= x <= 11 and 1 <= y <= 13:
            if x in (3, 11) or y in (1, 13):
                return DARK
            return (40, 40, 40) if y in (4, 7, 10) and 5 <= x <= 9 else colour
        return None
    return shape


def warning(x, y):
    if y >= 2 and abs(x - 7) <= (y - 2) // 2 + 1 and y <= 12:
        return (30, 30, 30) if x == 7 and (4 <= y <= 8 or y == 10) else (250, 200, 0)
    return None


def disc(colour, r2=20):
    def shape(x, y):
        return colour if (x - 7) ** 2 + (y - 7) ** 2 <= r2 else None
    return shape


def square(colour):
    def shape(x, y):
        return colour if 3 <= x <= 11 and 3 <= y <= 11 else None
    return shape


def diamond(colour):
    def shape(x, y):
        return colour if abs(x - 7) + abs(y - 7) <= 5 else None
    return shape


def triangle(colour):
    def shape(x, y):
        return colour if 3 <= y <= 11 and abs(x - 7) <= (y - 3) // 2 + 1 else None
    return shape


def curve(colour):
    def shape(x, y):
        target = 11 - (x * x) // 20
        return colour if 1 <= x <= 13 and abs(y - target) <= 1 else None
    return shape


def bars(colour):
    def shape(x, y):
        heights = [5, 9, 3, 11, 7, 4]
        i = (x - 1) // 2
        if 1 <= x <= 12 and x % 2 == 1 and 0 <= i < len(heights):
            return colour if y >= 13 - heights[i] else None
        return None
    return shape


def value(colour):
    def shape(x, y):
        if 2 <= x <= 12 and 4 <= y <= 10:
            return DARK if x in (2, 12) or y in (4, 10) else colour
        return None
    return shape


def grid(x, y):
    if 2 <= x <= 12 and 2 <= y <= 12:
        return (200, 40, 160) if (x // 3 + y // 3) % 2 == 0 else (250, 220, 80)
    return None


NODES = [
    database,                     # 0 the top item
    folder((250, 210, 90)),       # 1 a top-level branch
    page((255, 255, 255)),        # 2 an info column
    page((220, 240, 255)),        # 3 additional information
    warning,                      # 4 defect reports, no data
    disc((60, 160, 60)),          # 5 a place
    square((70, 120, 210)),       # 6 a test step
    diamond((210, 120, 40)),      # 7 an instrument
    triangle((150, 80, 200)),     # 8 an instrument (classic), a channel
    disc((120, 120, 120), 9),     # 9 spare
    disc((230, 150, 30), 12),     # 10 a sensor
    folder((180, 200, 230)),      # 11 properties
    square((150, 150, 150)),      # 12 other data
    curve((20, 90, 200)),         # 13 curves and spectra
    value((120, 220, 120)),       # 14 single values
    grid,                         # 15 spectrograms
    bars((90, 90, 90)),           # 16 spare
]


def menu(x, y):
    if 1 <= x <= 4 and 2 <= y <= 4:
        return (200, 140, 20)
    if 6 <= x <= 11 and (y in (6, 7) or y in (10, 11)):
        return (30, 110, 200)
    if x == 2 and 4 <= y <= 11:
        return (90, 90, 90)
    if 2 <= x <= 6 and y in (6, 10):
        return (90, 90, 90)
    return None


def quick(x, y):
    d = (x - 6) ** 2 + (y - 6) ** 2
    if 9 <= d <= 20:
        return (40, 40, 40)
    if d < 9:
        return (200, 230, 255)
    if 9 <= x <= 14 and 9 <= y <= 13 and abs((x - 9) - (y - 9)) <= 1:
        return (120, 60, 20)
    return None


def strip(name, shapes, width, background):
    def pixel(x, y):
        v = shapes[x // width](x % width, y)
        return v if v else background
    write_bmp(name, width * len(shapes), 15, pixel)


if __name__ == "__main__":
    strip("tree-nodes.bmp", NODES, 15, RED)
    strip("tree-toolbar.bmp", [menu, quick], 16, GREY)
