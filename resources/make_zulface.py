#!/usr/bin/env python3
"""Draws ZULFACE, the About box's picture: a smiling face beside the letters "K!".

Writes a 196 x 102, 16-colour, uncompressed BMP, byte by byte, to the path given (zulface.bmp
beside this script when none is). Uses nothing but the language itself, so every run gives the
same bytes.

    python3 make_zulface.py [OUTPUT]
"""

import os
import sys

WIDTH = 196
HEIGHT = 102

# The 16 colours as (red, green, blue), by index.
PALETTE = [
    (24, 28, 56),  # 0 outline
    (196, 228, 252),  # 1 sky, light
    (150, 202, 246),  # 2 sky
    (104, 166, 234),  # 3 sky, deep
    (255, 212, 60),  # 4 face
    (236, 164, 32),  # 5 face, shaded
    (255, 240, 160),  # 6 face, lit
    (255, 255, 255),  # 7 white
    (250, 146, 146),  # 8 cheeks
    (150, 30, 52),  # 9 mouth
    (240, 96, 108),  # 10 tongue
    (36, 70, 150),  # 11 letter shadow
    (250, 118, 36),  # 12 exclamation mark
    (200, 92, 20),  # 13 exclamation mark, shaded
    (228, 240, 252),  # 14 letter, shaded
    (64, 120, 210),  # 15 ground
]

OUTLINE, SKY_LIGHT, SKY, SKY_DEEP = 0, 1, 2, 3
FACE, FACE_SHADE, FACE_LIT, WHITE = 4, 5, 6, 7
CHEEK, MOUTH, TONGUE, SHADOW = 8, 9, 10, 11
BANG, BANG_SHADE, LETTER_SHADE, GROUND = 12, 13, 14, 15

# 4 x 4 ordered dither, for the soft steps of the sky.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def ellipse(x, y, cx, cy, rx, ry):
    """How far inside the ellipse the point lies: below 1 inside."""
    dx = (x - cx) / rx
    dy = (y - cy) / ry
    return dx * dx + dy * dy


def in_polygon(x, y, points):
    """Even-odd rule at the point."""
    inside = False
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            cross = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < cross:
                inside = not inside
    return inside


def in_rounded_rect(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


# The letter K as three polygons: the stem, the upper arm and the lower leg.
K_LEFT, K_TOP, K_BOTTOM = 108, 16, 84


def k_shapes(dx, dy, grow):
    g = grow
    stem = [
        (K_LEFT - g, K_TOP - g),
        (K_LEFT + 14 + g, K_TOP - g),
        (K_LEFT + 14 + g, K_BOTTOM + g),
        (K_LEFT - g, K_BOTTOM + g),
    ]
    arm = [
        (K_LEFT + 10 - g, 56 + g),
        (K_LEFT + 36 - g, K_TOP - g),
        (K_LEFT + 54 + g, K_TOP - g),
        (K_LEFT + 22 + g, 62 + g),
    ]
    leg = [
        (K_LEFT + 14 - g, 50 - g),
        (K_LEFT + 30 + g, 38 - g),
        (K_LEFT + 56 + g, K_BOTTOM + g),
        (K_LEFT + 37 - g, K_BOTTOM + g),
    ]
    return [[(px + dx, py + dy) for px, py in shape] for shape in (stem, arm, leg)]


def in_k(x, y, dx=0, dy=0, grow=0):
    return any(in_polygon(x, y, shape) for shape in k_shapes(dx, dy, grow))


def bang_shapes(dx, dy, grow):
    """The exclamation mark: its bar as a polygon, and its dot as (centre x, centre y, radius)."""
    g = grow
    bar = [(170 - g, K_TOP - g), (184 + g, K_TOP - g), (180 + g, 68 + g), (174 - g, 68 + g)]
    return [(px + dx, py + dy) for px, py in bar], (177 + dx, 78 + dy, 6.5 + g)


def in_bang(x, y, dx=0, dy=0, grow=0):
    bar, (cx, cy, radius) = bang_shapes(dx, dy, grow)
    if in_polygon(x, y, bar):
        return True
    return ellipse(x, y, cx, cy, radius, radius) <= 1.0


def sky(x, y):
    if y >= 92:
        return GROUND
    # Light at the top, deeper towards the horizon, in dithered steps.
    level = y / 92.0 * 2.0
    step = int(level)
    fraction = level - step
    threshold = (BAYER[y % 4][x % 4] + 0.5) / 16.0
    if fraction > threshold:
        step += 1
    return (SKY_LIGHT, SKY, SKY_DEEP)[min(step, 2)]


FACE_X, FACE_Y, FACE_R = 52.0, 50.0, 40.0


def face(x, y):
    """The face's colour at the point, or None outside it."""
    d = ellipse(x, y, FACE_X, FACE_Y, FACE_R, FACE_R)
    if d > 1.0:
        return None
    if d > ellipse(FACE_X + FACE_R - 2.5, FACE_Y, FACE_X, FACE_Y, FACE_R, FACE_R):
        return OUTLINE
    # Eyes: dark ovals with a white glint.
    for ex in (38.0, 66.0):
        if ellipse(x, y, ex + 1.5, 35.5, 2.2, 2.2) <= 1.0:
            return WHITE
        if ellipse(x, y, ex, 38.0, 5.0, 8.0) <= 1.0:
            return OUTLINE
    # Cheeks.
    for cx in (27.0, 77.0):
        if ellipse(x, y, cx, 56.0, 7.0, 4.5) <= 1.0:
            return CHEEK
    # The smile: the lower half of an ellipse, outlined, with a tongue at its bottom.
    mouth = ellipse(x, y, FACE_X, 56.0, 23.0, 20.0)
    if y >= 56.0 and mouth <= 1.0:
        if mouth > 0.72 or y < 58.5:
            return OUTLINE
        if ellipse(x, y, FACE_X, 78.0, 12.0, 8.0) <= 1.0:
            return TONGUE
        return MOUTH
    # Light from the upper left, shade to the lower right.
    if ellipse(x, y, FACE_X - 22.0, FACE_Y - 22.0, 7.0, 4.5) <= 1.0:
        return FACE_LIT
    if ellipse(x, y, FACE_X - 9.0, FACE_Y - 9.0, FACE_R - 2.0, FACE_R - 2.0) > 1.0:
        return FACE_SHADE
    return FACE


def letters(x, y):
    """The colour of "K!" at the point, or None outside it."""
    if in_k(x, y):
        return WHITE if in_k(x, y, -2, -2) else LETTER_SHADE
    if in_bang(x, y):
        return BANG if in_bang(x, y, -2, -2) else BANG_SHADE
    if in_k(x, y, grow=2) or in_bang(x, y, grow=2):
        return OUTLINE
    if in_k(x, y, 4, 4, 2) or in_bang(x, y, 4, 4, 2):
        return SHADOW
    return None


def ground_shadow(x, y):
    return y >= 92 and ellipse(x, y, FACE_X + 4.0, 95.0, 34.0, 4.0) <= 1.0


def pixel(x, y):
    # Sample at the pixel's centre.
    px = x + 0.5
    py = y + 0.5
    colour = face(px, py)
    if colour is not None:
        return colour
    colour = letters(px, py)
    if colour is not None:
        return colour
    if ground_shadow(px, py):
        return SHADOW
    return sky(x, y)


def le16(value):
    return bytes([value & 0xFF, (value >> 8) & 0xFF])


def le32(value):
    return bytes([value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, (value >> 24) & 0xFF])


def bitmap_bytes():
    stride = ((WIDTH * 4 + 31) // 32) * 4
    image_size = stride * HEIGHT
    palette_size = 4 * len(PALETTE)
    offset = 14 + 40 + palette_size

    out = bytearray()
    # BITMAPFILEHEADER
    out += b"BM"
    out += le32(offset + image_size)
    out += le16(0) + le16(0)
    out += le32(offset)
    # BITMAPINFOHEADER
    out += le32(40)
    out += le32(WIDTH)
    out += le32(HEIGHT)  # positive: rows bottom-up
    out += le16(1)  # planes
    out += le16(4)  # bits per pixel
    out += le32(0)  # BI_RGB, uncompressed
    out += le32(image_size)
    out += le32(2835) + le32(2835)  # 72 dots per inch
    out += le32(len(PALETTE))
    out += le32(0)
    # RGBQUAD palette: blue, green, red, reserved.
    for red, green, blue in PALETTE:
        out += bytes([blue, green, red, 0])
    # Pixels, bottom row first, two to a byte with the left one in the high half.
    for y in range(HEIGHT - 1, -1, -1):
        row = bytearray()
        for x in range(0, WIDTH, 2):
            row.append((pixel(x, y) << 4) | pixel(x + 1, y))
        row += bytes(stride - len(row))
        out += row
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "zulface.bmp")
    with open(target, "wb") as file:
        file.write(bitmap_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main())
