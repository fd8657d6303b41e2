"""A text as the text libraries draw it themselves (pango-view: FriBiDi orders it, HarfBuzz
shapes it, fontconfig names the faces for what the font lacks; cairo draws it), and where such a
drawing stands in a screenshot of the bar's own. A pixel is ink when it stands out from the
region's commonest colour by more than half of what stands out most; two drawings of the same
text by different rasterisers differ at the glyphs' edges, so a pixel of one matches ink of the
other within a pixel."""

import os
import subprocess
import tempfile
from collections import Counter

import screenshot
from steps import CheckFailed

# Left-to-right override: the characters in stored order, left to right, as the bar drew them
# before it ordered texts for display.
STORED_ORDER = "\u202d{}\u202c"


def render(text, family, pixels, stored_order=False):
    """pango-view's drawing of the text in the family at that size, black on white."""
    with tempfile.TemporaryDirectory() as work:
        png = os.path.join(work, "text.png")
        subprocess.run(
            ["pango-view", "-q", "--pixels", f"--font={family} {pixels}", "--margin=4",
             "--background=white", "--foreground=black", f"--output={png}",
             f"--text={STORED_ORDER.format(text) if stored_order else text}"],
            check=True, timeout=30)
        raw = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], capture_output=True,
                             check=True, timeout=30).stdout
    return screenshot._parse_ppm(raw)


def ink(shot, left=0, top=0, right=None, bottom=None):
    """The ink pixels of the box, relative to its top-left corner."""
    right = shot.width if right is None else right
    bottom = shot.height if bottom is None else bottom
    pixels = {(x, y): shot.pixel(x, y) for y in range(top, bottom) for x in range(left, right)}
    background = Counter(pixels.values()).most_common(1)[0][0]
    distance = {p: sum(abs(a - b) for a, b in zip(rgb, background)) for p, rgb in pixels.items()}
    strongest = max(distance.values(), default=0)
    if strongest == 0:
        return set()
    return {(x - left, y - top) for (x, y), d in distance.items() if d > strongest / 2}


def _near(pixels):
    return {(x + dx, y + dy) for x, y in pixels for dx in (-1, 0, 1) for dy in (-1, 0, 1)}


class Drawing:
    """A reference drawing's ink, cut to its bounding box."""

    def __init__(self, shot):
        pixels = ink(shot)
        if not pixels:
            raise CheckFailed("the reference drawing has no ink")
        left = min(x for x, _ in pixels)
        top = min(y for _, y in pixels)
        self.pixels = {(x - left, y - top) for x, y in pixels}
        self.width = max(x for x, _ in self.pixels) + 1
        self.height = max(y for _, y in self.pixels) + 1
        self.near = _near(self.pixels)

    def best_match(self, scene):
        """The best place of the drawing among the scene's ink pixels: (score, x, y). The score
        is the smaller of the shares of the drawing's ink matched by the scene and of the
        scene's ink in the drawing's box matched by the drawing; 1 is the same drawing. Of
        places that match as well, the leftmost, then the topmost."""
        scene_near = _near(scene)
        anchor = min(self.pixels, key=lambda p: (p[1], p[0]))
        sample = sorted(self.pixels)[::7]
        best = (0.0, None, None)
        for sx, sy in sorted(scene):
            ox, oy = sx - anchor[0], sy - anchor[1]
            if sum((x + ox, y + oy) in scene_near for x, y in sample) < 0.8 * len(sample):
                continue
            found = sum((x + ox, y + oy) in scene_near for x, y in self.pixels) / len(self.pixels)
            boxed = [(x - ox, y - oy) for x, y in scene
                     if ox <= x < ox + self.width and oy <= y < oy + self.height]
            kept = sum(p in self.near for p in boxed) / max(1, len(boxed))
            score = min(found, kept)
            if score > best[0]:
                best = (score, ox, oy)
        return best
