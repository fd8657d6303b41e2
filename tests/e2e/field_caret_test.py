#!/usr/bin/env python3
"""The caret of a dialog's field in right-to-left text: the text is shown in display order, the
caret follows its stored order. After "עברית" is typed into the item dialog's name field, the
caret stands at the word's left end (after its last letter, which is drawn leftmost), not at
its right end where the width of the stored text ends; a click left of the word puts the caret
after the word's last letter, so a letter typed then joins the word at its left end; and the
selection of "abc ע" in "abc עברית" shows at both ends of the line, not as one. The file
browser's name field reads and puts its caret the same way. Under
openbox (or the window manager --window-manager names); the screenshots are kept as
field-caret-*.png."""

import argparse
import contextlib
import sys

import screenshot
import text_reference
from bar_driver import command_row
from bar_program import BarProgram, TestDir, test_environment
from screen import CheckFailed, Screen, wait_until
from steps import expect, run_steps
from store_image import StoreImage
from text_scripts_test import TEXT_PIXELS, family
from x_session import WindowManager, XServer, require_tools

DIALOG = "Kelvanto! -- ADD ITEM"
BROWSER = "Open"
WORD = "עברית"
ADDED = "ש"
# Shown as "abc תירבע": its first five characters stand at the line's two ends.
MIXED = "abc עברית"
SAME = 0.95


class FieldCaret:
    def __init__(self, server, program):
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        self.family = family()
        store = StoreImage()
        store.add_menu("Tools")
        store.write(program.store)
        self.window = DIALOG  # the window under test
        self.word = None  # the word's ink box in the dialog: left, top, right, bottom

    def steps(self):
        return [
            ("the item dialog opens with the focus in its name field", self.open_dialog),
            ("the Hebrew word typed into the field reads right to left", self.typed),
            ("the caret stands at the left end of the word", self.caret_at_left_end),
            ("a click left of the word puts the caret after its last letter", self.click_left),
            ("a selection across the change of direction is shown at both ends of the line",
             self.mixed_selection),
            ("the file browser opens with the focus in its name field", self.open_browser),
            # Drawn in parts as FLTK's own field draws a change, it would not read right.
            ("a Hebrew name typed into the file browser reads right to left", self.typed),
            ("the file browser's caret stands at the left end of the name",
             self.caret_at_left_end),
        ]

    def open_dialog(self):
        self.program.start(self.env)
        wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")
        self.open("Add Item")

    def open_browser(self):
        self.window = BROWSER
        self.open("Run Program")

    def open(self, command):
        """Opens the window of the K! popup's command."""
        before = {w.xid for w in self.screen.unnamed_popups()}
        self.screen.click(8, 8)
        wait_until(lambda: [w for w in self.screen.unnamed_popups() if w.xid not in before],
                   "the K! popup")
        for _ in range(command_row(command) + 1):
            self.screen.key("Down")
        self.screen.key("Return")
        window = wait_until(lambda: self.screen.named(self.window),
                            f"the window {self.window!r}")[0]
        wait_until(lambda: self.screen.focus() == window.xid, f"{self.window!r} to have the focus")

    def where(self):
        """The window as it stands now: a window manager may still move it after it shows."""
        return self.screen.named(self.window)[0]

    def shot(self):
        """The window's picture, taken while it stood still: a picture taken as the window
        manager moves it would put the text off its place in the window."""
        def still():
            d = self.where()
            whole = screenshot.take(self.env)
            after = self.where()
            if (d.x, d.y, d.width, d.height) != (after.x, after.y, after.width, after.height):
                return None
            rows = [whole.data[3 * (y * whole.width + d.x):3 * (y * whole.width + d.x + d.width)]
                    for y in range(d.y, d.y + d.height)]
            return screenshot.Shot(d.width, d.height, b"".join(rows))

        return wait_until(still, f"{self.window!r} to stand still")

    def drawn(self, text, name):
        """The window once the text is drawn as pango-view draws it, and where the text is."""
        drawing = text_reference.Drawing(text_reference.render(text, self.family, TEXT_PIXELS))

        def found():
            shot = self.shot()
            score, x, y = drawing.best_match(text_reference.ink(shot))
            return (shot, x, y) if score >= SAME else None

        try:
            shot, x, y = wait_until(found, f"{text!r} drawn in the field")
        except CheckFailed:
            screenshot.save_png(self.shot(), f"field-caret-{name}.png")
            raise
        screenshot.save_png(shot, f"field-caret-{name}.png")
        return shot, (x, y, x + drawing.width, y + drawing.height)

    def typed(self):
        self.screen.type(WORD)
        name = "typed" if self.window == DIALOG else "browser"
        self.with_caret, self.word = self.drawn(WORD, name)

    def caret_columns(self, with_caret, without):
        """The columns near the word where the two pictures differ: the caret's."""
        left, top, right, bottom = self.word
        return sorted({x for x in range(max(0, left - 12), min(with_caret.width, right + 12))
                       for y in range(top, bottom)
                       if with_caret.pixel(x, y) != without.pixel(x, y)})

    def caret_at_left_end(self):
        # The caret goes when the focus leaves the field; the text stays.
        self.screen.key("Tab")
        left, top, right, bottom = self.word
        without = wait_until(
            lambda: (lambda s: s if self.caret_columns(self.with_caret, s) else None)(self.shot()),
            "the caret to go with the focus")
        columns = self.caret_columns(self.with_caret, without)
        expect(max(columns) - min(columns) <= 3,
               f"more than the caret changed when the focus left the field: columns {columns}")
        expect(abs(min(columns) - left) <= 3,
               f"the caret stands at x {min(columns)}, not at the word's left end ({left}; its "
               f"right end is {right})")
        self.screen.key("shift+Tab" if self.window == DIALOG else "Escape")

    def click_left(self):
        left, top, right, bottom = self.word
        d = self.where()
        self.screen.click(d.x + left + 1, d.y + (top + bottom) // 2)
        self.screen.type(ADDED)
        shot, _ = self.drawn(WORD + ADDED, "clicked")
        # Typed at the word's start instead, the letter would stand at its right end.
        scene = text_reference.ink(shot)
        right_score = text_reference.Drawing(
            text_reference.render(WORD + ADDED, self.family, TEXT_PIXELS)).best_match(scene)[0]
        wrong_score = text_reference.Drawing(
            text_reference.render(ADDED + WORD, self.family, TEXT_PIXELS)).best_match(scene)[0]
        expect(wrong_score < right_score - 0.05,
               f"the field looks as much like {ADDED + WORD!r} ({wrong_score:.2f}) as like "
               f"{WORD + ADDED!r} ({right_score:.2f})")

    def mixed_selection(self):
        self.screen.key("ctrl+a")
        self.screen.key("BackSpace")
        self.screen.type(MIXED)
        _, (left, top, right, bottom) = self.drawn(MIXED, "mixed")
        self.screen.key("Home")
        for _ in range(5):
            self.screen.key("shift+Right")

        def highlighted():
            shot = self.shot()
            columns = {x for x in range(left - 4, right + 4) for y in range(top, bottom)
                       if (lambda r, g, b: b > r + 60 and b > g + 60)(*shot.pixel(x, y))}
            return (shot, columns) if columns else None

        shot, columns = wait_until(highlighted, "the selection shown")
        screenshot.save_png(shot, "field-caret-selection.png")
        stretches = []
        for x in sorted(columns):
            if stretches and x <= stretches[-1][1] + 2:
                stretches[-1][1] = x
            else:
                stretches.append([x, x])
        expect(len(stretches) == 2, f"the selection of {MIXED[:5]!r} shows as {stretches}, not "
                                    f"as two stretches from {left} and to {right}")
        expect(abs(stretches[0][0] - left) <= 3 and abs(stretches[1][1] - right) <= 3,
               f"the selection of {MIXED[:5]!r} shows as {stretches}, not at the line's ends "
               f"({left} and {right})")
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
        return run_steps(FieldCaret(server, program).steps())


if __name__ == "__main__":
    sys.exit(main())
