#!/usr/bin/env python3
"""Draws the program's icon and writes it as a Windows .ico file.

The picture: a cyan floppy disk whose white label carries a red arrow pointing
upward, above a stack of cyan sheets. Four images: 16x16 and 32x32, each in 16
colours (4 bits per pixel, the standard VGA palette) and in 256 colours (8 bits per
pixel, the same picture with shading). Everything is drawn here from rectangles and
lines, so the icon has no other source.

Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

# The 16-colour palette (R, G, B); the 256-colour images start with it too.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255),
    (255, 255, 255),
]
BLACK, DARK_CYAN, SILVER, GREY, RED, CYAN, WHITE = 0, 6, 7, 8, 9, 14, 15
# Extra shades of the 256-colour images.
LIGHT_CYAN, DEEP_CYAN, DARK_RED, LIGHT_GREY = 16, 17, 18, 19
EXTRA = {LIGHT_CYAN: (160, 255, 255), DEEP_CYAN: (0, 200, 210), DARK_RED: (176, 0, 0), LIGHT_GREY: (224, 224, 224)}
# Each shade falls back to a colour of the 16 in the 16-colour images.
FALLBACK = {LIGHT_CYAN: CYAN, DEEP_CYAN: CYAN, DARK_RED: RED, LIGHT_GREY: SILVER}
CLEAR = None


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[CLEAR] * size for _ in range(size)]

    def rect(self, left, top, right, bottom, colour):
        """Fills the rectangle with both corners included."""
        for y in range(max(top, 0), min(bottom, self.size - 1) + 1):
            for x in range(max(left, 0), min(right, self.size - 1) + 1):
                self.pixels[y][x] = colour

    def frame(self, left, top, right, bottom, fill, outline):
        self.rect(left, top, right, bottom, outline)
        if right - left >= 2 and bottom - top >= 2:
            self.rect(left + 1, top + 1, right - 1, bottom - 1, fill)

    def point(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour


def draw32():
    c = Canvas(32)
    # The stack of sheets, back to front, each one pixel up and to the left.
    for i, (fill, shade) in enumerate([(DEEP_CYAN, DARK_CYAN), (CYAN, DARK_CYAN), (LIGHT_CYAN, DARK_CYAN)]):
        c.frame(4 + 2 * (2 - i), 23 + 2 * i - 2, 27 - 2 * i, 28 + i, fill, BLACK)
        c.rect(5 + 2 * (2 - i), 26 + i, 26 - 2 * i, 26 + i, shade)
    # The disk.
    c.frame(6, 1, 25, 21, CYAN, BLACK)
    c.rect(7, 20, 24, 20, DEEP_CYAN)          # lower edge in shadow
    c.point(25, 1, CLEAR)                     # the cut corner
    c.point(24, 2, BLACK)
    # The metal shutter with its slot.
    c.frame(11, 1, 20, 7, LIGHT_GREY, BLACK)
    c.rect(17, 2, 18, 6, GREY)
    # The white label with the red arrow pointing up.
    c.frame(9, 9, 22, 20, WHITE, BLACK)
    for row in range(5):                      # arrow head, widening downward
        c.rect(15 - row, 11 + row, 16 + row, 11 + row, RED)
    c.rect(14, 16, 17, 19, RED)               # shaft
    c.rect(17, 16, 17, 19, DARK_RED)
    return c


def draw16():
    c = Canvas(16)
    c.frame(2, 12, 14, 15, LIGHT_CYAN, BLACK)  # the sheets
    c.rect(3, 14, 13, 14, DARK_CYAN)
    c.frame(3, 0, 12, 11, CYAN, BLACK)         # the disk
    c.point(12, 0, CLEAR)
    c.frame(5, 0, 10, 3, LIGHT_GREY, BLACK)    # shutter
    c.point(8, 1, GREY)
    c.point(8, 2, GREY)
    c.frame(4, 5, 11, 11, WHITE, BLACK)        # label
    c.point(7, 6, RED)                         # arrow head
    c.point(8, 6, RED)
    c.rect(6, 7, 9, 7, RED)
    c.rect(7, 8, 8, 10, RED)                   # shaft
    return c


def image(canvas, bits):
    size = canvas.size
    palette_size = 1 << bits
    palette = VGA + ([EXTRA[k] for k in sorted(EXTRA)] if bits == 8 else [])
    palette += [(0, 0, 0)] * (palette_size - len(palette))

    def index(colour):
        if colour is CLEAR:
            return BLACK
        return colour if bits == 8 else FALLBACK.get(colour, colour)

    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0, 0, 0, 0, palette_size if bits == 4 else 0, 0)
    colours = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    xor_rows, and_rows = [], []
    for y in reversed(range(size)):  # bottom-up
        row = [index(p) for p in canvas.pixels[y]]
        if bits == 4:
            data = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        else:
            data = bytes(row)
        xor_rows.append(data + b'\0' * (-len(data) % 4))
        mask = 0
        for x, p in enumerate(canvas.pixels[y]):
            if p is CLEAR:
                mask |= 1 << (size - 1 - x)
        mask_bytes = mask.to_bytes(size // 8, 'big')
        and_rows.append(mask_bytes + b'\0' * (-len(mask_bytes) % 4))
    return header + colours + b''.join(xor_rows) + b''.join(and_rows)


def icon_file():
    images = [(16, 4, draw16()), (16, 8, draw16()), (32, 4, draw32()), (32, 8, draw32())]
    blobs = [image(canvas, bits) for _, bits, canvas in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, bits, _), blob in zip(images, blobs):
        out += struct.pack('<BBBBHHII', size, size, 16 if bits == 4 else 0, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    return out + b''.join(blobs)


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as f:
        f.write(icon_file())
