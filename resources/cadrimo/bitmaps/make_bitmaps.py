#!/usr/bin/env python3
"""Draws the module image strips and the pane toolbar images of Cadrimo as
8-bit BMP files (run in this folder). Module images: 25 x 25 pixels on
magenta, which the image list shows in the window colour; toolbar images:
16 x 16 pixels on light grey, the toolbar's transparent colour."""
import colorsys
import struct

MAGENTA = (255, 0, 255)
GREY = (192, 192, 192)


def write_bmp(name, width, height, pixels, palette):
    """pixels[y][x] are palette indices, top row first."""
    row = (width + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytes(pixels[y]) + bytes(row - width)
        data += line
    pal = bytearray()
    for r, g, b in palette + [(0, 0, 0)] * (256 - len(palette)):
        pal += bytes((b, g, r, 0))
    offset = 14 + 40 + len(pal)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    with open(name, 'wb') as f:
        f.write(header + info + pal + data)


class Canvas:
    def __init__(self, width, height, background):
        self.palette = [background]
        self.pixels = [[0] * width for _ in range(height)]

    def colour(self, rgb):
        if rgb not in self.palette:
            self.palette.append(rgb)
        return self.palette.index(rgb)

    def rect(self, x0, y0, x1, y1, rgb):
        c = self.colour(rgb)
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.pixels[y][x] = c

    def dot(self, x, y, rgb):
        self.pixels[y][x] = self.colour(rgb)


def rgb_of(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return (int(r * 255), int(g * 255), int(b * 255))


def module_strip(name, count, first):
    c = Canvas(25 * count, 25, MAGENTA)
    for i in range(count):
        n = first + i
        x = 25 * i
        hue = (n * 0.13) % 1.0
        body = rgb_of(hue, 0.55, 0.85)
        edge = rgb_of(hue, 0.8, 0.45)
        # A framed block with rounded corners and a mark of the image number.
        c.rect(x + 3, y0 := 4, x + 22, 21, edge)
        c.rect(x + 4, y0 + 1, x + 21, 20, body)
        for cx, cy in ((3, 4), (21, 4), (3, 20), (21, 20)):
            c.dot(x + cx, cy, MAGENTA)
        for bit in range(7):
            if (n >> bit) & 1:
                c.rect(x + 6 + 2 * bit, 15, x + 7 + 2 * bit, 18, (255, 255, 255))
        c.rect(x + 7, 7, x + 18, 9, (255, 255, 255))
    write_bmp(name, 25 * count, 25, c.pixels, c.palette)


def toolbar(name, glyphs, hot):
    c = Canvas(16 * len(glyphs), 16, GREY)
    ink = (0, 70, 160) if hot else (40, 40, 40)
    accent = (230, 150, 0) if hot else (120, 120, 120)
    for i, glyph in enumerate(glyphs):
        glyph(c, 16 * i, ink, accent)
    write_bmp(name, 16 * len(glyphs), 16, c.pixels, c.palette)


def home(c, x, ink, accent):
    for k in range(7):
        c.rect(x + 7 - k, 2 + k, x + 9 + k, 3 + k, ink)
    c.rect(x + 3, 9, x + 13, 15, ink)
    c.rect(x + 7, 11, x + 9, 15, accent)


def rebuild(c, x, ink, accent):
    c.rect(x + 3, 3, x + 13, 5, ink)
    c.rect(x + 3, 11, x + 13, 13, ink)
    c.rect(x + 3, 3, x + 5, 13, ink)
    c.rect(x + 11, 6, x + 13, 13, ink)
    c.rect(x + 10, 5, x + 15, 7, accent)


def star(c, x, ink, accent):
    c.rect(x + 7, 2, x + 9, 14, accent)
    c.rect(x + 2, 7, x + 14, 9, accent)
    c.rect(x + 5, 5, x + 11, 11, accent)
    c.rect(x + 11, 11, x + 16, 12, ink)
    c.rect(x + 13, 9, x + 14, 14, ink)


def language(c, x, ink, accent):
    c.rect(x + 2, 3, x + 9, 10, ink)
    c.rect(x + 7, 7, x + 14, 14, accent)


def up(c, x, ink, accent):
    for k in range(6):
        c.rect(x + 7 - k, 3 + k, x + 9 + k, 4 + k, ink)
    c.rect(x + 6, 9, x + 10, 14, ink)


def down(c, x, ink, accent):
    c.rect(x + 6, 2, x + 10, 7, ink)
    for k in range(6):
        c.rect(x + 2 + k, 7 + k, x + 14 - k, 8 + k, ink)


def delete(c, x, ink, accent):
    for k in range(10):
        c.rect(x + 3 + k, 3 + k, x + 5 + k, 4 + k, (200, 0, 0))
        c.rect(x + 11 - k, 3 + k, x + 13 - k, 4 + k, (200, 0, 0))


module_strip('ModuleImages.bmp', 81, 0)
module_strip('ModuleImagesMore.bmp', 15, 81)
toolbar('TreeToolbar.bmp', [home, rebuild, star, language], False)
toolbar('TreeToolbarHot.bmp', [home, rebuild, star, language], True)
toolbar('FavouritesToolbar.bmp', [up, down, delete, language], False)
toolbar('FavouritesToolbarHot.bmp', [up, down, delete, language], True)
