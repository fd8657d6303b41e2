#!/usr/bin/env python3
"""The underline of a mnemonic in right-to-left text stands under its letter as the text is
shown: the bar's title "&עברית" underlines the 'ע', which reads first and so stands at the
word's right end, and the entry "&קובץ" of its popup the 'ק', at that word's right end. Each is
told apart from the same text without the mark, drawn beside it. Under openbox (or the window
manager --window-manager names); the screenshots are kept as mnemonic-underline-*.png."""

import argparse
import contextlib
import sys

import screenshot
import text_reference
from bar_program import BarProgram, TestDir, test_environment
from screen import Screen, wait_until
from steps import expect, run_steps
from store_image import StoreImage
from text_scripts_test import TEXT_PIXELS, family
from x_session import WindowManager, XServer, require_tools

TITLE = "עברית"
ENTRY = "קובץ"
SAME = 0.9


class MnemonicUnderline:
    def __init__(self, server, program):
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        self.family = family()
        store = StoreImage()
        marked = store.add_menu("&" + TITLE)
        store.add_menu(TITLE)
        store.add_item(marked, "&" + ENTRY, "/bin/true")
        store.add_item(marked, ENTRY, "/bin/true")
        store.write(program.store)
        self.bar = None
        self.marked_at = None
        self.title_at = None

    def steps(self):
        return [
            ("the bar starts with a marked and an unmarked Hebrew title", self.start),
            ("the title's underline stands under its first letter, at the right end",
             self.title),
            ("the popup entry's underline stands under its first letter, at the right end",
             self.entry),
        ]

    def start(self):
        self.program.start(self.env)
        self.bar = wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")[0]

    def shot(self, left, top, right, bottom):
        whole = screenshot.take(self.env)
        rows = [whole.data[3 * (y * whole.width + left):3 * (y * whole.width + right)]
                for y in range(top, bottom)]
        return screenshot.Shot(right - left, bottom - top, b"".join(rows))

    def underline(self, text, shot, name):
        """Where the marked text's underline stands across the word, from 0 at its left end to
        1 at its right: the ink below the marked word that the unmarked one lacks."""
        screenshot.save_png(shot, f"mnemonic-underline-{name}.png")
        scene = text_reference.ink(shot)
        drawing = text_reference.Drawing(text_reference.render(text, self.family, TEXT_PIXELS))
        places = []
        rest = set(scene)
        for _ in range(2):
            score, x, y = drawing.best_match(rest)
            expect(score >= SAME, f"{text!r} is not drawn twice (best match {score:.2f})")
            places.append((x, y))
            rest = {(px, py) for px, py in rest
                    if not (x - 2 <= px < x + drawing.width + 2 and
                            y - 2 <= py < y + drawing.height + 6)}
        width, height = drawing.width, drawing.height

        def below(x, y):
            return {(px - x, py - y) for px, py in scene
                    if x - 2 <= px < x + width + 2 and y + height - 3 <= py < y + height + 5}

        first, second = (below(x, y) for x, y in places)
        extra = (first - second) or (second - first)
        expect(extra, f"neither {text!r} shows an underline")
        columns = sorted({px for px, _ in extra})
        self.marked_at = places[0] if first - second else places[1]
        return (sum(columns) / len(columns)) / width

    def title(self):
        height = min(self.bar.height, 30)
        shot = self.shot(0, 0, self.bar.width, height)
        at = self.underline(TITLE, shot, "bar")
        self.title_at = (self.marked_at[0] + 4, self.marked_at[1] + 4)
        expect(at > 0.6, f"the title's underline stands at {at:.2f} of the word from its left "
                         f"end, not under its first letter at the right end")

    def entry(self):
        before = {w.xid for w in self.screen.unnamed_popups()}
        self.screen.click(*self.title_at)
        popup = wait_until(
            lambda: [w for w in self.screen.unnamed_popups() if w.xid not in before] or None,
            "the popup of the marked title")[0]
        shot = wait_until(
            lambda: (lambda s: s if text_reference.ink(s) else None)(
                self.shot(popup.x, popup.y, popup.x + popup.width, popup.y + popup.height)),
            "the popup drawn")
        at = self.underline(ENTRY, shot, "popup")
        expect(at > 0.6, f"the entry's underline stands at {at:.2f} of the word from its left "
                         f"end, not under its first letter at the right end")
        self.screen.key("Escape")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--window-manager", default="openbox")
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "import", "convert", args.window_manager,
                  "fc-match", "pango-view")
    env = test_environment()
    for name in ("LC_ALL", "LC_CTYPE", "LANGUAGE", "FC_LANG"):
        env.pop(name, None)
    env["LANG"] = "C.UTF-8"
    with contextlib.ExitStack() as stack:
        test_dir = stack.enter_context(TestDir())
        server = stack.enter_context(XServer(env))
        stack.enter_context(WindowManager(server.env, args.window_manager,
                                          test_dir.subdir("home")))
        program = stack.enter_context(BarProgram(test_dir, args.kvmain))
        return run_steps(MnemonicUnderline(server, program).steps())


if __name__ == "__main__":
    sys.exit(main())
