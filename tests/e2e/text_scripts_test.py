#!/usr/bin/env python3
"""Texts in every script as the text libraries draw them themselves: the bar's titles, their
popups' entries, the drop-down list of menus and a field of the item dialog hold Hebrew, Arabic,
emoji beside Latin, CJK beside Hebrew, and Latin, and each is compared with pango-view's drawing
of the same text in the bar's font (fontconfig's sans-serif) at the bar's size, not with the
bar's own drawing. Each must also look less like the texts the bar drew before: the characters
in stored order left to right, and the emoji as the bar font's boxes. Under openbox (or the
window manager --window-manager names); the
screenshots are kept as text-scripts-*.png for people to look at."""

import argparse
import contextlib
import subprocess
import sys

import screenshot
import text_reference
from bar_driver import command_row
from bar_program import BarProgram, TestDir, test_environment
from screen import CheckFailed, Screen, wait_until
from steps import expect, run_steps
from store_image import StoreImage
from x_session import WindowManager, XServer, require_tools

DIALOG = "Kelvanto! -- ADD ITEM"
TEXT_PIXELS = 14  # the bar font's size at 96 DPI
# Each title with the entry of its popup, left to right on the bar.
TITLES = {
    "עברית": "קובץ חדש",
    "العربية": "ملف جديد",
    "🙂 Smile": "🚀 Rakete",
    "中文 עברית": "中文 עברית",
    "Latin": "Editor",
}
FIELD_TEXT = "קובץ ישן"
# A match this good is the same text; the drawings the bar made before score lower.
SAME = 0.95
APART = 0.08


def family():
    result = subprocess.run(["fc-match", "-f", "%{family[0]}", "sans"], capture_output=True,
                            text=True, timeout=30, check=True)
    return result.stdout.strip()


def boxes_drawing(text):
    """The text in the bar font alone, which draws what it lacks as boxes: hb-view, which
    takes no other face."""
    file = subprocess.run(["fc-match", "-f", "%{file}", "sans"], capture_output=True, text=True,
                          timeout=30, check=True).stdout.strip()
    png = subprocess.run(
        ["hb-view", f"--font-file={file}", f"--font-size={TEXT_PIXELS}", "--margin=4",
         "--background=ffffff", "--foreground=000000", "--output-format=png", text],
        capture_output=True, check=True, timeout=30).stdout
    raw = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                         capture_output=True, check=True, timeout=30).stdout
    return screenshot._parse_ppm(raw)


class TextScripts:
    def __init__(self, args, server, program):
        self.args = args
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        self.family = family()
        store = StoreImage()
        for title, entry in TITLES.items():
            store.add_item(store.add_menu(title), entry, "/bin/true")
        store.write(program.store)
        self.bar = None
        self.places = {}

    def steps(self):
        return [
            ("the bar starts with titles in Hebrew, Arabic, emoji, CJK and Latin", self.start),
            ("each title on the bar reads as the text libraries draw it, in the bar's order",
             self.titles),
            ("each title's popup entry reads as the text libraries draw it", self.entries),
            ("the drop-down list of menus reads as the text libraries draw its entries",
             self.drop_down_list),
            ("a Hebrew name typed into a field reads right to left", self.field),
        ]

    def start(self):
        self.program.start(self.env)
        self.bar = wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")[0]

    def shot(self, left, top, right, bottom):
        whole = screenshot.take(self.env)
        rows = [whole.data[3 * (y * whole.width + left):3 * (y * whole.width + right)]
                for y in range(top, bottom)]
        return screenshot.Shot(right - left, bottom - top, b"".join(rows))

    def find(self, text, scene, where, keep):
        """Where the text's drawing stands best among the scene's ink; it must match well and
        better than the bar's drawings of before."""
        right = text_reference.Drawing(text_reference.render(text, self.family, TEXT_PIXELS))
        score, x, y = right.best_match(scene)
        wrong = []
        if text_reference.render(text, self.family, TEXT_PIXELS, True).data != \
                text_reference.render(text, self.family, TEXT_PIXELS).data:
            wrong.append(("in stored order", text_reference.render(
                text, self.family, TEXT_PIXELS, stored_order=True)))
        if any(ord(c) > 0x2000 and not ("\u0590" <= c <= "\u06ff") for c in text):
            wrong.append(("as the bar font's boxes", boxes_drawing(text)))
        if score < SAME:
            keep()
            raise CheckFailed(f"{text!r} is not drawn as the text libraries draw it {where} "
                              f"(best match {score:.2f})")
        for how, shot in wrong:
            other = text_reference.Drawing(shot).best_match(scene)[0]
            if other > score - APART:
                keep()
                raise CheckFailed(f"{text!r} {where} looks as much like it {how} "
                                  f"({other:.2f}) as like its right drawing ({score:.2f})")
        return x, y, right

    def titles(self):
        height = self.bar.height if self.bar.height < 60 else 30
        shot = self.shot(0, 0, self.bar.width, min(height, 30))
        screenshot.save_png(shot, "text-scripts-bar.png")
        scene = text_reference.ink(shot)
        left = 0
        for title in TITLES:
            rest = {(x, y) for x, y in scene if x >= left}
            x, y, drawing = self.find(title, rest, "on the bar", lambda: None)
            self.places[title] = (x + drawing.width // 2, y + drawing.height // 2)
            left = x + drawing.width

    def new_popup(self, what):
        """The menu window that opens next; a window manager may keep such windows of its own."""
        before = {w.xid for w in self.screen.unnamed_popups()}
        return lambda: wait_until(
            lambda: [w for w in self.screen.unnamed_popups() if w.xid not in before] or None,
            what)[0]

    def closed(self, window, what):
        wait_until(lambda: all(w.xid != window.xid for w in self.screen.unnamed_popups()), what)

    def entries(self):
        for title, entry in TITLES.items():
            opened = self.new_popup(f"the popup of {title!r}")
            self.screen.click(*self.places[title])
            popup = opened()
            shot = wait_until(lambda: self.popup_shot(popup), "the popup drawn")
            self.find(entry, text_reference.ink(shot), f"in the popup of {title!r}",
                      lambda: screenshot.save_png(shot, "text-scripts-popup.png"))
            self.screen.key("Escape")
            self.closed(popup, "the popup to close")
        screenshot.save_png(shot, "text-scripts-popup.png")

    def popup_shot(self, popup):
        shot = self.shot(popup.x, popup.y, popup.x + popup.width, popup.y + popup.height)
        return shot if text_reference.ink(shot) else None

    def open_add_item(self):
        opened = self.new_popup("the K! popup")
        # A click on "K!" (some window managers hold its key, Alt+F1).
        self.screen.click(8, 8)
        opened()
        for _ in range(command_row("Add Item") + 1):
            self.screen.key("Down")
        self.screen.key("Return")
        window = wait_until(lambda: self.screen.named(DIALOG), f"the window {DIALOG!r}")[0]
        wait_until(lambda: self.screen.focus() == window.xid, f"{DIALOG!r} to have the focus")
        return window

    def drop_down_list(self):
        self.open_add_item()
        self.screen.key("Tab")
        opened = self.new_popup("the opened list")
        self.screen.key("alt+Down")
        listed = opened()
        shot = wait_until(lambda: self.popup_shot(listed), "the list drawn")
        screenshot.save_png(shot, "text-scripts-list.png")
        scene = text_reference.ink(shot)
        # The list is sorted and shows its first lines; each shown must read right.
        found = 0
        for title in TITLES:
            drawing = text_reference.Drawing(text_reference.render(title, self.family, TEXT_PIXELS))
            if drawing.best_match(scene)[0] >= SAME:
                self.find(title, scene, "in the drop-down list", lambda: None)
                found += 1
        expect(found >= 3, f"only {found} of the menus' names read right in the opened list")
        self.screen.key("Escape")
        self.closed(listed, "the list to close")

    def field(self):
        self.screen.key("shift+Tab")
        self.screen.type(FIELD_TEXT)
        dialog = self.screen.named(DIALOG)[0]

        def typed():
            shot = self.shot(dialog.x, dialog.y, dialog.x + dialog.width, dialog.y + dialog.height)
            drawing = text_reference.Drawing(
                text_reference.render(FIELD_TEXT, self.family, TEXT_PIXELS))
            return shot if drawing.best_match(text_reference.ink(shot))[0] >= SAME else None

        try:
            shot = wait_until(typed, "the typed name drawn")
        except CheckFailed:
            shot = self.shot(dialog.x, dialog.y, dialog.x + dialog.width,
                             dialog.y + dialog.height)
            screenshot.save_png(shot, "text-scripts-field.png")
            raise
        screenshot.save_png(shot, "text-scripts-field.png")
        self.find(FIELD_TEXT, text_reference.ink(shot), "in the name field", lambda: None)
        self.screen.key("Escape")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--window-manager", default="openbox")
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "import", "convert", args.window_manager,
                  "fc-match", "pango-view", "hb-view")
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
        return run_steps(TextScripts(args, server, program).steps())


if __name__ == "__main__":
    sys.exit(main())
