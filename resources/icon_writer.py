"""Writes icons drawn by a shape function (the images scripts of the
deliverables import it): 16 x 16 and 32 x 32 pixels, 32-bit with alpha,
each pixel the mean of 4 x 4 samples of the shape."""
import struct


def icon_image(size, shape):
    """The bitmap of one icon size: header, colour rows and mask rows, bottom-up.

    shape(x, y) gives the colour of the point (x, y) in the unit square, or None."""
    rows = []
    mask_rows = []
    for py in range(size - 1, -1, -1):
        row = bytearray()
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
            r, g, b = (v // hits for v in acc) if hits else (0, 0, 0)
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


def write_cursor(name, shape, hot_x, hot_y):
    """A 32 x 32 cursor of the shape with its hot spot."""
    data = icon_image(32, shape)
    out = struct.pack('<HHH', 0, 2, 1)
    out += struct.pack('<BBBBHHII', 32, 32, 0, 0, hot_x, hot_y, len(data), 22)
    with open(name, 'wb') as f:
        f.write(out + data)


def outlined(inside):
    """Black inside, a white rim one sample wide around it."""
    def shape(x, y):
        if inside(x, y):
            return (0, 0, 0)
        for dx, dy in ((0.04, 0), (-0.04, 0), (0, 0.04), (0, -0.04)):
            if inside(x + dx, y + dy):
                return (255, 255, 255)
        return None
    return shape
