"""Draws the pictures of the project dialogs: the closed and open lock of the
write-protection switches, the saving disk on and off, and the picture of
the shortcut menu's "Run as administrator" command.
Run from this folder: python3 make_project_images.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from icon_writer import write_icon  # noqa: E402
import struct


def write_bmp(name, width, height, pixel):
    """A 24-bit bottom-up bitmap; pixel(x, y) gives (r, g, b) with y down."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + rows)


def sample(shape, x, y, size, background):
    hits = 0
    acc = [0, 0, 0]
    for sy in range(4):
        for sx in range(4):
            c = shape((x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size)
            if c:
                hits += 1
                for i in range(3):
                    acc[i] += c[i]
    if hits < 8:
        return background
    return tuple(v // hits for v in acc)




def lock(closed):
    def shape(x, y):
        if 0.2 <= x <= 0.8 and 0.45 <= y <= 0.9:
            if 0.45 <= x <= 0.55 and 0.58 <= y <= 0.78:
                return (40, 40, 40)
            return (200, 40, 40) if closed else (40, 160, 60)
        ring = ((x - 0.5) ** 2 + (y - 0.38) ** 2) ** 0.5
        if y <= 0.45 and 0.17 <= ring <= 0.26:
            if not closed and x > 0.5 and y > 0.3:
                return None
            return (110, 110, 110)
        return None
    return shape


def disk(on):
    def shape(x, y):
        if 0.15 <= x <= 0.85 and 0.15 <= y <= 0.85:
            if 0.3 <= x <= 0.7 and 0.15 <= y <= 0.4:
                return (230, 230, 230)
            if 0.25 <= x <= 0.75 and 0.55 <= y <= 0.85:
                return (250, 250, 250)
            return (30, 110, 200) if on else (150, 150, 150)
        return None
    return shape


write_icon("write-locked.ico", lock(True))
write_icon("write-open.ico", lock(False))
write_icon("autosave-on.ico", disk(True))
write_icon("autosave-off.ico", disk(False))


def menu(x, y):
    """A shortcut menu of three lines, the middle one highlighted with a shield."""
    if y < 0.08 or y > 0.92 or x < 0.02 or x > 0.98:
        return (120, 120, 120)
    if 0.38 <= y <= 0.62:
        if 0.05 <= x <= 0.13 and 0.42 <= y <= 0.58:
            return (240, 200, 0) if x < 0.09 else (30, 90, 200)
        if 0.18 <= x <= 0.8 and 0.47 <= y <= 0.53:
            return (0, 0, 0)
        return (200, 220, 250)
    for top in (0.2, 0.76):
        if 0.18 <= x <= 0.7 and top <= y <= top + 0.06:
            return (60, 60, 60)
    return (245, 245, 245)


write_bmp("run-as-administrator.bmp", 160, 48, lambda x, y: sample(
    lambda u, v: menu(u, v * 160 / 48), x, y, 160, (245, 245, 245)))
