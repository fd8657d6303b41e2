#!/usr/bin/env python3
"""Draws the bar's icon: the letters "K!" of the About box's picture, with their outline and
shadow, on a tile of its sky. Writes kelvanto.svg and kelvanto-48.png (48 x 48, RGBA) into the
directory given (beside this script when none is). Uses the picture's own shapes from
resources/make_zulface.py and nothing but the language itself, so every run gives the same bytes.

    python3 make_icon.py [DIRECTORY]
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "resources"))
import make_zulface as picture  # noqa: E402

SIZE = 48
CORNER = 8.0  # the tile's corner radius
MARGIN = 5.0
# The letters with their outline and shadow, in the picture's coordinates.
LEFT, TOP, RIGHT, BOTTOM = 106.0, 14.0, 190.0, 91.0
SCALE = (SIZE - 2 * MARGIN) / (RIGHT - LEFT)
OFFSET_X = MARGIN
OFFSET_Y = (SIZE - (BOTTOM - TOP) * SCALE) / 2
SUBSAMPLES = 4
# The sky from its top to its bottom.
SKY_STOPS = [picture.PALETTE[picture.SKY_LIGHT], picture.PALETTE[picture.SKY],
             picture.PALETTE[picture.SKY_DEEP]]


def to_picture(x, y):
    return LEFT + (x - OFFSET_X) / SCALE, TOP + (y - OFFSET_Y) / SCALE


def sky_at(y):
    """The tile's colour at height y, from the light sky at the top to the deep at the bottom."""
    t = min(max(y / SIZE, 0.0), 1.0) * (len(SKY_STOPS) - 1)
    k = min(int(t), len(SKY_STOPS) - 2)
    f = t - k
    return tuple(a + (b - a) * f for a, b in zip(SKY_STOPS[k], SKY_STOPS[k + 1]))


def in_tile(x, y):
    return picture.in_rounded_rect(x, y, 0.0, 0.0, SIZE, SIZE, CORNER)


def pixel(x, y):
    """The pixel's red, green, blue and alpha, from SUBSAMPLES x SUBSAMPLES samples."""
    red = green = blue = alpha = 0.0
    for j in range(SUBSAMPLES):
        for i in range(SUBSAMPLES):
            sx = x + (i + 0.5) / SUBSAMPLES
            sy = y + (j + 0.5) / SUBSAMPLES
            if not in_tile(sx, sy):
                continue
            index = picture.letters(*to_picture(sx, sy))
            colour = sky_at(sy) if index is None else picture.PALETTE[index]
            red += colour[0]
            green += colour[1]
            blue += colour[2]
            alpha += 1.0
    if alpha == 0.0:
        return (0, 0, 0, 0)
    samples = SUBSAMPLES * SUBSAMPLES
    return (round(red / alpha), round(green / alpha), round(blue / alpha),
            round(255 * alpha / samples))


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png_bytes():
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            rows += bytes(pixel(x, y))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + png_chunk(b"IEND", b""))


def hex_colour(index):
    return "#%02x%02x%02x" % picture.PALETTE[index]


def points(shape):
    return " ".join(f"{x:g},{y:g}" for x, y in shape)


def shapes(dx, dy, grow, fill, clip=None):
    """The letters moved by (dx, dy) and grown by `grow`, as SVG elements."""
    extra = f' clip-path="url(#{clip})"' if clip else ""
    parts = [f'<polygon points="{points(s)}" fill="{fill}"{extra}/>'
             for s in picture.k_shapes(dx, dy, grow)]
    bar, (cx, cy, radius) = picture.bang_shapes(dx, dy, grow)
    parts.append(f'<polygon points="{points(bar)}" fill="{fill}"{extra}/>')
    parts.append(f'<circle cx="{cx:g}" cy="{cy:g}" r="{radius:g}" fill="{fill}"{extra}/>')
    return parts


def letter_clip(name, shape_list):
    inner = "".join(f'<polygon points="{points(s)}"/>' for s in shape_list)
    return f'<clipPath id="{name}">{inner}</clipPath>'


def svg_text():
    stops = "".join(
        f'<stop offset="{k / (len(SKY_STOPS) - 1):g}" stop-color="#%02x%02x%02x"/>' % colour
        for k, colour in enumerate(SKY_STOPS))
    bar, (cx, cy, radius) = picture.bang_shapes(0, 0, 0)
    bang_clip = (f'<clipPath id="bang"><polygon points="{points(bar)}"/>'
                 f'<circle cx="{cx:g}" cy="{cy:g}" r="{radius:g}"/></clipPath>')
    k_only = picture.k_shapes(0, 0, 0)
    # The lit face of each letter is the letter moved up and left, within the letter.
    lit = [f'<polygon points="{points(s)}" fill="{hex_colour(picture.WHITE)}" '
           'clip-path="url(#k)"/>' for s in picture.k_shapes(-2, -2, 0)]
    bar_lit, (lx, ly, lr) = picture.bang_shapes(-2, -2, 0)
    bang = hex_colour(picture.BANG)
    lit.append(f'<polygon points="{points(bar_lit)}" fill="{bang}" clip-path="url(#bang)"/>')
    lit.append(f'<circle cx="{lx:g}" cy="{ly:g}" r="{lr:g}" fill="{bang}" '
               'clip-path="url(#bang)"/>')
    k_shade = [f'<polygon points="{points(s)}" fill="{hex_colour(picture.LETTER_SHADE)}"/>'
               for s in k_only]
    bang_shade = hex_colour(picture.BANG_SHADE)
    bang_base = [f'<polygon points="{points(bar)}" fill="{bang_shade}"/>',
                 f'<circle cx="{cx:g}" cy="{cy:g}" r="{radius:g}" fill="{bang_shade}"/>']
    transform = (f"translate({OFFSET_X:g} {OFFSET_Y:.4f}) scale({SCALE:.6f}) "
                 f"translate({-LEFT:g} {-TOP:g})")
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">',
        "<title>Kelvanto</title>",
        "<defs>",
        f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient>',
        letter_clip("k", k_only),
        bang_clip,
        "</defs>",
        f'<rect width="{SIZE}" height="{SIZE}" rx="{CORNER:g}" fill="url(#sky)"/>',
        f'<g transform="{transform}">',
        *shapes(4, 4, 2, hex_colour(picture.SHADOW)),
        *shapes(0, 0, 2, hex_colour(picture.OUTLINE)),
        *k_shade,
        *bang_base,
        *lit,
        "</g>",
        "</svg>",
    ]
    return "\n".join(lines) + "\n"


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else HERE
    with open(os.path.join(target, "kelvanto-48.png"), "wb") as file:
        file.write(png_bytes())
    with open(os.path.join(target, "kelvanto.svg"), "w") as file:
        file.write(svg_text())
    return 0


if __name__ == "__main__":
    sys.exit(main())
