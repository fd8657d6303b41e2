#!/usr/bin/env python3
"""The help viewer draws its text in the bar's face (fontconfig's sans-serif) at the bar's
size, as every other text of the bar: a word of the help's index, opened from K!, matches
pango-view's drawing of it in that face, and matches it better than its drawing in a serif
face, which FLTK's help view takes of its own. Under openbox (or the window manager
--window-manager names); the screenshot is kept as help-face.png."""

import argparse
import contextlib
import subprocess
import sys

import screenshot
import text_reference
from bar_driver import command_row
from bar_program import BarProgram, TestDir, test_environment
from screen import Screen, wait_until
from steps import expect, run_steps
from store_image import StoreImage
from text_scripts_test import TEXT_PIXELS, family
from x_session import WindowManager, XServer, require_tools

HELP = "Kelvanto! Help"
# A word of the index's body text.
WORD = "launcher"
SAME = 0.8
APART = 0.2


def serif_family():
    result = subprocess.run(["fc-match", "-f", "%{family[0]}", "serif"], capture_output=True,
                            text=True, timeout=30, check=True)
    return result.stdout.strip()


def exact_overlap(drawing, scene):
    """How exactly the drawing covers the scene's ink where it matches best: the pixels both
    hold over the pixels either holds, within a pixel of the best place. Faces as alike as a
    sans-serif and a serif one match alike within a pixel's tolerance, not exactly."""
    _, x, y = drawing.best_match(scene)
    if x is None:
        return 0.0
    best = 0.0
    for ox in (x - 1, x, x + 1):
        for oy in (y - 1, y, y + 1):
            boxed = {(px - ox, py - oy) for px, py in scene
                     if ox <= px < ox + drawing.width and oy <= py < oy + drawing.height}
            best = max(best, len(boxed & drawing.pixels) / len(boxed | drawing.pixels))
    return best


class HelpFace:
    def __init__(self, server, program):
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        store = StoreImage()
        store.add_menu("Tools")
        store.write(program.store)

    def steps(self):
        return [
            ("HELP! opens the help at its index", self.open_help),
            ("the help's text is drawn in the bar's face", self.face),
        ]

    def open_help(self):
        self.program.start(self.env)
        wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")
        before = {w.xid for w in self.screen.unnamed_popups()}
        self.screen.click(8, 8)
        wait_until(lambda: [w for w in self.screen.unnamed_popups() if w.xid not in before],
                   "the K! popup")
        for _ in range(command_row("HELP!") + 1):
            self.screen.key("Down")
        self.screen.key("Return")
        wait_until(lambda: self.screen.named(HELP), f"the window {HELP!r}")

    def face(self):
        sans = text_reference.Drawing(text_reference.render(WORD, family(), TEXT_PIXELS))
        serif = text_reference.Drawing(text_reference.render(WORD, serif_family(), TEXT_PIXELS))

        def drawn():
            w = self.screen.named(HELP)[0]
            whole = screenshot.take(self.env)
            rows = [whole.data[3 * (y * whole.width + w.x):3 * (y * whole.width + w.x + w.width)]
                    for y in range(w.y, w.y + w.height)]
            shot = screenshot.Shot(w.width, w.height, b"".join(rows))
            return shot if text_reference.ink(shot) else None

        shot = wait_until(drawn, "the help drawn")
        screenshot.save_png(shot, "help-face.png")
        scene = text_reference.ink(shot)
        right = exact_overlap(sans, scene)
        wrong = exact_overlap(serif, scene)
        expect(right >= SAME, f"{WORD!r} is not drawn in the bar's face in the help (best match "
                              f"{right:.2f}; in a serif face {wrong:.2f})")
        expect(wrong < right - APART, f"{WORD!r} in the help looks as much like a serif face "
                                      f"({wrong:.2f}) as like the bar's ({right:.2f})")
        self.screen.key("Escape")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--window-manager", default="openbox")
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "import", "convert", args.window_manager,
                  "fc-match", "pango-view")
    env = test_environment()
    with contextlib.ExitStack() as stack:
        test_dir = stack.enter_context(TestDir())
        server = stack.enter_context(XServer(env))
        stack.enter_context(WindowManager(server.env, args.window_manager,
                                          test_dir.subdir("home")))
        program = stack.enter_context(BarProgram(test_dir, args.kvmain))
        return run_steps(HelpFace(server, program).steps())


if __name__ == "__main__":
    sys.exit(main())
