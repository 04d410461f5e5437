"""Draws the ribbon's pictures: one strip of 16 x 16 and one of 32 x 32
pictures in the order of RibbonInhalt::Bild (magenta is transparent), the
application button and the pictures of the menus' commands.
Run from this folder: python3 make_ribbon_images.py"""
import math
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

MAGENTA = (255, 0, 255)
DARK = (50, 50, 60)
BLUE = (40, 100, 210)
LIGHTBLUE = (150, 190, 240)
GREEN = (40, 160, 60)
RED = (210, 40, 40)
YELLOW = (240, 190, 30)
ORANGE = (240, 130, 30)
GREY = (150, 150, 160)
WHITE = (250, 250, 250)
PAPER = (245, 245, 235)
BROWN = (170, 120, 50)
VIOLET = (140, 70, 190)
TEAL = (20, 140, 140)


# ---- shapes in the unit square, y down

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy

    def hit(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return hit


def poly(*points):
    def hit(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return inside
    return hit


def outlined(shape_outer, shape_inner, edge, fill):
    return [(shape_outer, edge), (shape_inner, fill)]


# ---- parts that several pictures share

def page(x0=0.2, y0=0.08, x1=0.8, y1=0.92, fill=PAPER):
    return outlined(rect(x0, y0, x1, y1), rect(x0 + 0.06, y0 + 0.06, x1 - 0.06, y1 - 0.06), DARK, fill)


def text_lines(x0, y0, x1, n=3, colour=GREY):
    return [(rect(x0, y0 + i * 0.14, x1, y0 + i * 0.14 + 0.06), colour) for i in range(n)]


def folder(colour=YELLOW):
    return [(poly((0.06, 0.25), (0.4, 0.25), (0.47, 0.33), (0.94, 0.33), (0.94, 0.85), (0.06, 0.85)), BROWN),
            (rect(0.1, 0.38, 0.9, 0.81), colour)]


def disk(colour=BLUE):
    return [(rect(0.12, 0.12, 0.88, 0.88), DARK), (rect(0.17, 0.17, 0.83, 0.83), colour),
            (rect(0.3, 0.17, 0.7, 0.42), WHITE), (rect(0.3, 0.6, 0.7, 0.83), GREY)]


def cylinder(colour=TEAL):
    return [(rect(0.2, 0.22, 0.8, 0.82), colour), (circle(0.5, 0.82, 0.3), colour),
            (circle(0.5, 0.22, 0.3), LIGHTBLUE), (ring(0.5, 0.22, 0.3, 0.05), DARK)]


def printer(badge=None):
    layers = [(rect(0.28, 0.08, 0.72, 0.4), PAPER), (rect(0.08, 0.38, 0.92, 0.75), GREY),
              (rect(0.12, 0.42, 0.88, 0.71), (200, 200, 205)), (rect(0.28, 0.62, 0.72, 0.92), WHITE),
              (rect(0.72, 0.46, 0.82, 0.52), GREEN)]
    return layers + (badge or [])


def window(x0=0.08, y0=0.12, x1=0.92, y1=0.88, bar=BLUE):
    return [(rect(x0, y0, x1, y1), DARK), (rect(x0 + 0.04, y0 + 0.04, x1 - 0.04, y1 - 0.04), WHITE),
            (rect(x0 + 0.04, y0 + 0.04, x1 - 0.04, y0 + 0.2), bar)]


def magnifier(cx=0.42, cy=0.42, r=0.28, fill=LIGHTBLUE):
    return [(line(cx + r * 0.6, cy + r * 0.6, 0.9, 0.9, 0.16), BROWN), (circle(cx, cy, r), DARK),
            (circle(cx, cy, r - 0.07), fill)]


def arrow_right(y=0.5, colour=GREEN, x0=0.15, x1=0.85):
    return [(rect(x0, y - 0.09, x1 - 0.22, y + 0.09), colour), (poly((x1 - 0.28, y - 0.25), (x1, y), (x1 - 0.28, y + 0.25)), colour)]


def arrow_up(x=0.5, colour=GREEN, y0=0.12, y1=0.88):
    return [(rect(x - 0.09, y0 + 0.22, x + 0.09, y1), colour), (poly((x - 0.25, y0 + 0.28), (x, y0), (x + 0.25, y0 + 0.28)), colour)]


def badge_cross(cx=0.72, cy=0.72, r=0.22):
    return [(circle(cx, cy, r), RED), (line(cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy + r * 0.5, 0.08), WHITE),
            (line(cx - r * 0.5, cy + r * 0.5, cx + r * 0.5, cy - r * 0.5, 0.08), WHITE)]


def badge_plus(cx=0.72, cy=0.72, r=0.22, colour=GREEN):
    return [(circle(cx, cy, r), colour), (rect(cx - r * 0.6, cy - 0.04, cx + r * 0.6, cy + 0.04), WHITE),
            (rect(cx - 0.04, cy - r * 0.6, cx + 0.04, cy + r * 0.6), WHITE)]


def badge_star(cx=0.74, cy=0.26, r=0.24, colour=ORANGE):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [(poly(*points), colour)]


def curve(colour=BLUE, w=0.08):
    return [(lambda x, y, c=colour: 0.15 <= x <= 0.85 and abs(y - (0.55 - 0.22 * math.sin((x - 0.15) * 9))) < w / 2, colour)]


def lock(closed):
    shackle = ring(0.5, 0.42, 0.24, 0.09) if closed else ring(0.68, 0.3, 0.22, 0.09)
    cut = rect(0.0, 0.45, 1.0, 1.0)
    return [(lambda x, y: shackle(x, y) and not cut(x, y), GREY),
            (rect(0.18, 0.45, 0.82, 0.9), YELLOW if closed else GREEN), (rect(0.46, 0.58, 0.54, 0.76), DARK)]


def gear(colour=GREY):
    def hit(x, y):
        dx, dy = x - 0.5, y - 0.5
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        tooth = 0.36 if math.cos(a * 8) > 0.2 else 0.28
        return 0.1 < r < tooth
    return [(hit, colour)]


def bars(colours):
    return [(rect(0.12, 0.15 + i * 0.25, 0.88, 0.3 + i * 0.25), c) for i, c in enumerate(colours)]


def tree():
    return [(rect(0.1, 0.1, 0.4, 0.3), ORANGE), (rect(0.45, 0.42, 0.9, 0.56), BLUE), (rect(0.45, 0.74, 0.9, 0.88), BLUE),
            (rect(0.22, 0.3, 0.28, 0.82), DARK), (rect(0.22, 0.46, 0.45, 0.52), DARK), (rect(0.22, 0.78, 0.45, 0.84), DARK)]


def info_sign(colour=BLUE):
    return [(circle(0.5, 0.5, 0.42), colour), (rect(0.44, 0.42, 0.56, 0.78), WHITE), (circle(0.5, 0.27, 0.07), WHITE)]


def play(colour=GREEN):
    return [(circle(0.5, 0.5, 0.42), colour), (poly((0.4, 0.28), (0.74, 0.5), (0.4, 0.72)), WHITE)]


def stop(colour=RED):
    return [(circle(0.5, 0.5, 0.42), colour), (rect(0.33, 0.33, 0.67, 0.67), WHITE)]


def refresh(colour=GREEN):
    return [(lambda x, y: ring(0.5, 0.5, 0.36, 0.12)(x, y) and not (x > 0.5 and y < 0.5), colour),
            (poly((0.5, 0.02), (0.78, 0.14), (0.5, 0.28)), colour)]


def eraser():
    return [(poly((0.1, 0.62), (0.5, 0.22), (0.9, 0.55), (0.5, 0.92)), DARK),
            (poly((0.16, 0.62), (0.5, 0.28), (0.84, 0.55), (0.5, 0.86)), (240, 150, 170)),
            (poly((0.16, 0.62), (0.33, 0.45), (0.67, 0.72), (0.5, 0.86)), WHITE)]


def cascade():
    return window(0.05, 0.05, 0.7, 0.6, GREY) + window(0.3, 0.35, 0.95, 0.95)


def tile():
    return window(0.04, 0.12, 0.48, 0.88) + window(0.52, 0.12, 0.96, 0.88)


def sliders():
    return window() + [(rect(0.2, 0.45, 0.8, 0.49), GREY), (rect(0.55, 0.39, 0.63, 0.55), ORANGE),
                       (rect(0.2, 0.66, 0.8, 0.7), GREY), (rect(0.3, 0.6, 0.38, 0.76), ORANGE)]


def clipboard():
    return [(rect(0.15, 0.12, 0.85, 0.92), BROWN), (rect(0.22, 0.2, 0.78, 0.86), PAPER),
            (rect(0.35, 0.06, 0.65, 0.2), GREY)] + text_lines(0.3, 0.36, 0.7)


def palette():
    return [(circle(0.5, 0.5, 0.42), (230, 210, 170)), (circle(0.32, 0.36, 0.08), RED), (circle(0.52, 0.28, 0.08), GREEN),
            (circle(0.7, 0.4, 0.08), BLUE), (circle(0.66, 0.62, 0.08), YELLOW), (circle(0.38, 0.62, 0.1), WHITE)]


def funnel():
    return [(poly((0.08, 0.12), (0.92, 0.12), (0.58, 0.5), (0.58, 0.88), (0.42, 0.78), (0.42, 0.5)), BLUE)]


def people():
    return [(circle(0.32, 0.3, 0.14), ORANGE), (circle(0.32, 0.72, 0.22), ORANGE),
            (circle(0.68, 0.3, 0.14), BLUE), (circle(0.68, 0.72, 0.22), BLUE), (rect(0, 0.9, 1, 1), None)]


def globe():
    return [(circle(0.5, 0.5, 0.42), BLUE), (ring(0.5, 0.5, 0.42, 0.05), DARK), (rect(0.1, 0.47, 0.9, 0.53), WHITE),
            (lambda x, y: abs(((x - 0.5) / 0.2) ** 2 + ((y - 0.5) / 0.4) ** 2 - 1) < 0.25, WHITE)]


def wave():
    return [(lambda x, y: 0.1 <= x <= 0.9 and abs(y - 0.5 - 0.3 * math.sin((x - 0.1) * 14) * math.exp(-(x - 0.5) ** 2 * 6)) < 0.05, VIOLET)]


def plug(colour):
    return [(rect(0.3, 0.3, 0.7, 0.7), colour), (rect(0.36, 0.1, 0.44, 0.3), DARK), (rect(0.56, 0.1, 0.64, 0.3), DARK),
            (rect(0.45, 0.7, 0.55, 0.92), DARK)]


def star_list():
    return text_lines(0.15, 0.2, 0.85, 4) + badge_star(0.5, 0.24, 0.2, ORANGE)


P = [
    ("open project", folder() + badge_star(0.74, 0.3, 0.22, BLUE)),
    ("load archive", folder() + arrow_up(0.66, GREEN, 0.3, 0.8)),
    ("save", disk()),
    ("server", cylinder()),
    ("unload all", page() + text_lines(0.32, 0.28, 0.68) + badge_cross()),
    ("load workspace", page(fill=(230, 240, 255)) + bars([BLUE, GREEN])[0:1] + arrow_right(0.66, GREEN, 0.3, 0.95)),
    ("extended controls", sliders()),
    ("print", printer()),
    ("print all", page(0.4, 0.02, 0.95, 0.5) + printer()),
    ("print preview", printer() + magnifier(0.6, 0.6, 0.22)),
    ("print setup", printer() + gear(DARK)[0:0] + [(circle(0.72, 0.72, 0.2), DARK), (circle(0.72, 0.72, 0.09), WHITE)]),
    ("version", info_sign()),
    ("autosave", disk(TEAL) + [(circle(0.72, 0.72, 0.22), WHITE), (ring(0.72, 0.72, 0.22, 0.05), DARK),
                               (rect(0.7, 0.58, 0.74, 0.73), DARK), (rect(0.7, 0.7, 0.84, 0.74), DARK)]),
    ("emergency exit", stop()),
    ("close", window(bar=RED) + [(line(0.35, 0.45, 0.65, 0.75, 0.08), RED), (line(0.35, 0.75, 0.65, 0.45, 0.08), RED)]),
    ("load folder", folder()),
    ("simple query", cylinder() + magnifier(0.62, 0.62, 0.2)),
    ("refresh", refresh()),
    ("start rapport", play()),
    ("quick view", window() + curve(RED)),
    ("cancel rapport", stop()),
    ("cascade", cascade()),
    ("unlocked", lock(False)),
    ("save modified", disk() + badge_star()),
    ("tile", tile()),
    ("tool windows", window(0.05, 0.05, 0.7, 0.7, TEAL) + window(0.4, 0.4, 0.95, 0.95, ORANGE)),
    ("locked", lock(True)),
    ("open page", page() + arrow_right(0.5, GREEN, 0.45, 1.0)),
    ("clean all", page(0.35, 0.05, 0.9, 0.6) + eraser()),
    ("modified small", disk() + badge_star()),
    ("clean page", page() + curve(BLUE)[0:0] + eraser()),
    ("close pages", page() + text_lines(0.32, 0.28, 0.68) + [(line(0.55, 0.55, 0.9, 0.9, 0.1), RED),
                                                              (line(0.55, 0.9, 0.9, 0.55, 0.1), RED)]),
    ("zoom in", magnifier() + [(rect(0.3, 0.39, 0.54, 0.45), DARK), (rect(0.39, 0.3, 0.45, 0.54), DARK)]),
    ("zoom auto", magnifier() + [(rect(0.3, 0.33, 0.54, 0.37), DARK), (rect(0.3, 0.47, 0.54, 0.51), DARK)]),
    ("zoom out", magnifier() + [(rect(0.3, 0.39, 0.54, 0.45), DARK)]),
    ("rapport editor", page() + text_lines(0.32, 0.28, 0.68) + [(line(0.55, 0.85, 0.9, 0.35, 0.12), ORANGE)]),
    ("archive structure", cylinder(BROWN) + tree()[3:]),
    ("module tree", tree()),
    ("compare", page(0.05, 0.1, 0.5, 0.9) + page(0.5, 0.1, 0.95, 0.9) + [(rect(0.42, 0.45, 0.58, 0.55), RED)]),
    ("colours", palette()),
    ("cleanup", folder() + eraser()[1:2]),
    ("clipboard", clipboard()),
    ("save list", text_lines(0.1, 0.12, 0.6, 4, BLUE) + disk()[0:0] + [(rect(0.5, 0.5, 0.92, 0.92), DARK), (rect(0.55, 0.55, 0.87, 0.87), BLUE), (rect(0.62, 0.55, 0.8, 0.68), WHITE)]),
    ("export rdt", cylinder(BROWN) + arrow_right(0.62, GREEN, 0.35, 1.0)),
    ("save workspace", page(fill=(230, 240, 255)) + [(rect(0.5, 0.5, 0.92, 0.92), DARK), (rect(0.55, 0.55, 0.87, 0.87), BLUE), (rect(0.62, 0.55, 0.8, 0.68), WHITE)]),
    ("marked to top", bars([ORANGE, GREY, GREY]) + arrow_up(0.82, GREEN, 0.1, 0.9)[0:0]),
    ("filter", funnel()),
    ("groups", people()),
    ("project settings", folder() + gear(DARK)),
    ("project folder", folder(ORANGE)),
    ("wave", wave()),
    ("language", globe()),
    ("ostrel", plug(TEAL)),
    ("sql connection", cylinder(BLUE) + plug(ORANGE)[0:1]),
    ("search paths", folder() + magnifier(0.62, 0.62, 0.2)),
    ("switch project", folder() + refresh(BLUE)[0:0] + arrow_right(0.6, BLUE, 0.3, 0.95)),
    ("favourites", star_list()),
    ("close data views", window() + curve(BLUE) + badge_cross()),
    ("recalculate", bars([BLUE, BLUE, BLUE])[0:0] + [(rect(0.15, 0.6, 0.3, 0.9), BLUE), (rect(0.35, 0.35, 0.5, 0.9), BLUE),
                                                     (rect(0.55, 0.2, 0.7, 0.9), BLUE), (rect(0.75, 0.5, 0.9, 0.9), BLUE)] + refresh(GREEN)[0:0]),
    ("store scaling", window() + [(rect(0.15, 0.3, 0.2, 0.84), DARK), (rect(0.15, 0.79, 0.85, 0.84), DARK)] + badge_plus()),
    ("transfer scaling", window() + [(rect(0.15, 0.3, 0.2, 0.84), DARK), (rect(0.15, 0.79, 0.85, 0.84), DARK)] + arrow_right(0.6, GREEN, 0.3, 0.95)),
    ("list pane", bars([BLUE, BLUE, BLUE])),
    ("tree pane", tree()),
    ("info pane", info_sign(TEAL)),
    ("message bar", window(bar=YELLOW) + text_lines(0.2, 0.45, 0.8, 2)),
    ("output window", window(bar=DARK) + text_lines(0.2, 0.4, 0.8, 3, GREEN)),
    ("grouping", people()),
]
assert len(P) == 67, len(P)


def draw(layers, size, x, y, background):
    hits = {}
    for sy in range(4):
        for sx in range(4):
            u, v = (x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size
            colour = None
            for shape, c in layers:
                if c is not None and shape(u, v):
                    colour = c
            if colour:
                hits[colour] = hits.get(colour, 0) + 1
    total = sum(hits.values())
    if total < 8:
        return background
    # The colour most samples hit, so that edges stay crisp on magenta.
    return max(hits.items(), key=lambda item: item[1])[0]


def strip(name, size, pictures):
    write_bmp(name, size * len(pictures), size,
              lambda x, y: draw(pictures[x // size][1], size, x % size, y, MAGENTA))


strip("ribbon-small.bmp", 16, P)
strip("ribbon-large.bmp", 32, P)
index = {name: layers for name, layers in P}
menu = ["tile", "output window", "extended controls", "archive structure", "tree pane", "module tree",
        "list pane", "compare", "grouping"]
strip("menu-pictures.bmp", 16, [(n, index[n]) for n in menu])


def application_button(x, y):
    u, v = (x + 0.5) / 32, (y + 0.5) / 32
    if (u - 0.5) ** 2 + (v - 0.5) ** 2 > 0.21:
        return MAGENTA
    wave_y = 0.5 - 0.22 * math.sin((u - 0.1) * 2 * math.pi * 1.3)
    if abs(v - wave_y) < 0.06 and 0.12 < u < 0.88:
        return WHITE
    return (20, 120, 110)


write_bmp("application-button.bmp", 32, 32, application_button)
