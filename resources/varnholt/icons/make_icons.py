#!/usr/bin/env python3
"""Draws the icon of the storage settings' "verbose" button (run in this
folder): a white page with text lines, for recording into the output window,
16 x 16 and 32 x 32 pixels, 32-bit with alpha."""
import struct


def page(x, y):
    """Colour of the point (x, y) in the unit square, or None."""
    if not (0.18 <= x <= 0.82 and 0.08 <= y <= 0.92):
        return None
    if x < 0.24 or x > 0.76 or y < 0.14 or y > 0.86:
        return (60, 70, 90)  # frame
    for top in (0.24, 0.40, 0.56, 0.72):
        if top <= y <= top + 0.07 and 0.30 <= x <= (0.70 if top != 0.72 else 0.55):
            return (40, 90, 170)
    return (250, 250, 245)

def icon_image(size, shape):
    rows = []
    mask_rows = []
    for py in range(size - 1, -1, -1):  # bottom-up
        row = bytearray()
        mask = 0
        bits = []
        for px in range(size):
            hits = 0
            acc = [0, 0, 0]
            for sy in range(4):
                for sx in range(4):
                    c = shape((px + (sx + 0.5) / 4) / size, (py + (sy + 0.5) / 4) / size)
                    if c:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            alpha = hits * 255 // 16
            if hits:
                r, g, b = (v // hits for v in acc)
            else:
                r = g = b = 0
            row += bytes((b, g, r, alpha))
            bits.append(0 if alpha else 1)
        rows.append(bytes(row))
        line = bytearray()
        for i in range(0, size, 8):
            byte = 0
            for j in range(8):
                byte = (byte << 1) | (bits[i + j] if i + j < size else 1)
            line.append(byte)
        while len(line) % 4:
            line.append(0)
        mask_rows.append(bytes(line))
    xor = b''.join(rows)
    andm = b''.join(mask_rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return header + xor + andm


def write_icon(name, shape):
    images = [icon_image(s, shape) for s in (16, 32)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((16, 32), images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(name, 'wb') as f:
        f.write(out + b''.join(images))


write_icon('StorageVerbose.ico', page)
