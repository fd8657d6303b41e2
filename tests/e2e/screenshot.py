"""What the display shows: the root window's pixels, grabbed with ImageMagick's import."""

import os
import subprocess

from screen import CheckFailed, DEFAULT_TIMEOUT


class Shot:
    """A picture of the whole display; `pixel` gives (red, green, blue)."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.data[at : at + 3])

    def box(self, left, top, right, bottom):
        """The pixels of a box (right and bottom outside), row by row."""
        return [self.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]


def _parse_ppm(raw):
    # P6, width, height, maximum, then one byte per channel; comments do not occur in import's.
    fields, at = [], 0
    while len(fields) < 4:
        while raw[at : at + 1].isspace():
            at += 1
        start = at
        while not raw[at : at + 1].isspace():
            at += 1
        fields.append(raw[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise CheckFailed(f"import wrote a picture of an unexpected kind: {fields!r}")
    width, height = int(fields[1]), int(fields[2])
    data = raw[at + 1 : at + 1 + 3 * width * height]
    if len(data) != 3 * width * height:
        raise CheckFailed("import wrote a short picture")
    return Shot(width, height, data)


def take(env, keep_as=None):
    """Grabs the display. With KV_E2E_SHOTS naming a directory, also keeps it there as a PNG
    named `keep_as`, to be looked at."""
    raw = subprocess.run(
        ["import", "-window", "root", "-depth", "8", "ppm:-"],
        env=env,
        capture_output=True,
        check=True,
        timeout=DEFAULT_TIMEOUT,
    ).stdout
    keep_dir = os.environ.get("KV_E2E_SHOTS")
    if keep_dir and keep_as:
        subprocess.run(
            ["convert", "ppm:-", os.path.join(keep_dir, f"{keep_as}.png")],
            input=raw,
            check=True,
            timeout=DEFAULT_TIMEOUT,
        )
    return _parse_ppm(raw)


def save_png(shot, name):
    """Writes a picture (or a part of one) as a PNG beside the test's output, for people to look
    at, and says where."""
    path = os.path.abspath(name)
    header = f"P6 {shot.width} {shot.height} 255\n".encode()
    subprocess.run(["convert", "ppm:-", path], input=header + bytes(shot.data), check=True,
                   timeout=30)
    print(f"     screenshot: {path}")
