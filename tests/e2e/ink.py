"""A text's pixels as the bar font draws it, printed by the text_ink helper, and where they stand
in a screenshot."""

import subprocess

from steps import expect


def grey(rgb):
    return sum(rgb) / 3


class Ink:
    """A text's pixels drawn as plain text in the bar font: the rows of its bounding box."""

    def __init__(self, text, rows):
        self.text = text
        self.width = len(rows[0]) if rows else 0
        self.height = len(rows)
        self.inked = {(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "#"}
        # Edges the text covers only in part, which a screen may show either way.
        self.edges = {(x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "+"}

    def found_at(self, shot, left, top, right, bottom):
        """Where the text stands in the box of the shot: (x, y) of its ink's top-left corner, or
        None. A pixel is ink when it lies nearer the darkest than the lightest pixel under the
        text's box; the glyphs' partly covered edges are not compared, and a few more pixels may
        differ."""
        if not self.inked:
            return None
        anchor = min(self.inked, key=lambda p: (p[1], p[0]))
        allowed = max(2, len(self.inked) // 20)
        for y in range(top + anchor[1], bottom - self.height + anchor[1] + 1):
            for x in range(left + anchor[0], right - self.width + anchor[0] + 1):
                # The text's first ink pixel must be dark for the text to start there.
                if grey(shot.pixel(x, y)) >= 160:
                    continue
                origin = (x - anchor[0], y - anchor[1])
                if self._differences(shot, origin, allowed) <= allowed:
                    return origin
        return None

    def _differences(self, shot, origin, allowed):
        box = shot.box(origin[0], origin[1], origin[0] + self.width, origin[1] + self.height)
        greys = [grey(p) for p in box]
        darkest, lightest = min(greys), max(greys)
        if lightest - darkest < 64:
            return allowed + 1  # no text here: the box is all of one shade
        middle = (darkest + lightest) / 2
        differences = 0
        for k, value in enumerate(greys):
            point = (k % self.width, k // self.width)
            if point in self.edges:
                continue
            if (value < middle) != (point in self.inked):
                differences += 1
                if differences > allowed:
                    break
        return differences


def text_ink(tool, env, text, face=None):
    """The ink of the text drawn by the helper: in the bar font, or in the font family `face`."""
    args = [tool] + (["--face", face] if face else []) + [text]
    result = subprocess.run(args, env=env, capture_output=True, text=True, timeout=30)
    expect(result.returncode == 0, f"the text ink helper failed: {result.stderr.strip()}")
    return Ink(text, result.stdout.split()[2:])
