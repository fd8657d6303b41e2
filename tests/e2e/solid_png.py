"""A PNG of one opaque colour, written with the standard library: an icon for a fixture theme."""

import struct
import zlib


def write_png(path, side, colour):
    row = b"\x00" + bytes(colour) * side
    raw = zlib.compress(row * side)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw)
                  + chunk(b"IEND", b""))
