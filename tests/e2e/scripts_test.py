#!/usr/bin/env python3
"""Every script drawn on the bar, read from a screenshot of its menu line: titles in German and
Greek stand where the bar font puts them, drawn in it as before; titles in Japanese, Chinese and
Korean are drawn in a face that has their characters, not as the bar font's boxes for characters
it lacks, and so is an entry of their popup. The locale is C, which names no face of its own.
The screenshot is written as scripts-bar.png for people to look at."""

import argparse
import subprocess
import sys

import screenshot
from bar_driver import find_bar, measure_titles
from bar_program import BarProgram, TestDir, test_environment
from ink import text_ink
from screen import CheckFailed, Screen, wait_until
from steps import expect, run_steps
from store_image import StoreImage
from x_session import OtherClient, XServer, require_tools

SCREENSHOT = "scripts-bar.png"
LATIN_TITLES = ["Büro", "Ελληνικά"]
# Each with its entry, opened from its title.
CJK_TITLES = {"日本語": "日本語のメモ帳", "中文": "中文记事本", "한국어": "한국어 메모장"}


def covering_family(text):
    """The sans-serif family fontconfig names for the text's characters."""
    charset = " ".join(f"{ord(c):x}" for c in sorted(set(text)) if c != " ")
    result = subprocess.run(
        ["fc-match", "-f", "%{family[0]}", f"sans:charset={charset}"],
        capture_output=True, text=True, timeout=30, check=True,
    )
    return result.stdout.strip()


class Scripts:
    def __init__(self, args, server, program):
        self.args = args
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        store = StoreImage()
        for title in LATIN_TITLES:
            store.add_menu(title)
        for title, entry in CJK_TITLES.items():
            store.add_item(store.add_menu(title), entry, "/bin/true")
        store.write(program.store)
        self.bar = None
        self.font_height = None
        self.extents = None

    def start(self):
        self.program.start(self.env)
        self.bar = find_bar(self.screen)
        self.font_height, self.extents = measure_titles(
            self.args.title_extents, self.env, LATIN_TITLES)

    def shot(self, left=0, top=0, right=None, bottom=None):
        whole = screenshot.take(self.env)
        right = whole.width if right is None else right
        bottom = self.font_height + 6 if bottom is None else bottom
        rows = [whole.data[3 * (y * whole.width + left):3 * (y * whole.width + right)]
                for y in range(top, bottom)]
        return screenshot.Shot(right - left, bottom - top, b"".join(rows))

    def latin_titles_in_the_bar_font(self):
        """Each title's text in the bar font, within the extent the bar font gives it."""
        shot = self.shot()
        for extent in self.extents[1:]:
            ink = text_ink(self.args.text_ink, self.env, extent.title)
            if ink.found_at(shot, extent.left, 0, extent.right, shot.height) is None:
                self.keep(shot)
                raise CheckFailed(f"the title {extent.title!r} is not drawn in the bar font "
                                  f"between x = {extent.left} and {extent.right}")

    def cjk_titles_drawn_as_glyphs(self):
        shot = self.shot()
        self.keep(shot)
        after_latin = self.extents[-1].right
        for title in CJK_TITLES:
            boxes = text_ink(self.args.text_ink, self.env, title)
            glyphs = text_ink(self.args.text_ink, self.env, title, covering_family(title))
            expect(boxes.inked and boxes.inked != glyphs.inked,
                   f"the bar font draws {title!r} as the face that has its characters does: "
                   "the test tells nothing apart")
            expect(boxes.found_at(shot, after_latin, 0, shot.width, shot.height) is None,
                   f"the title {title!r} is drawn as the bar font's boxes")
            expect(glyphs.found_at(shot, after_latin, 0, shot.width, shot.height) is not None,
                   f"the title {title!r} is not drawn in a face that has its characters")

    def cjk_entry_drawn_as_glyphs(self):
        """The first such title's popup: its entry in the face that has its characters."""
        title, entry = next(iter(CJK_TITLES.items()))
        glyphs = text_ink(self.args.text_ink, self.env, title, covering_family(title))
        at = glyphs.found_at(self.shot(), self.extents[-1].right, 0, self.bar.width,
                             self.font_height + 6)
        expect(at is not None, f"the title {title!r} is not on the menu line")
        self.screen.click(at[0] + glyphs.width // 2, at[1] + glyphs.height // 2)
        popup = wait_until(lambda: self.screen.unnamed_popups() or None, "the title's popup")[0]
        entry_glyphs = text_ink(self.args.text_ink, self.env, entry, covering_family(entry))
        boxes = text_ink(self.args.text_ink, self.env, entry)

        def drawn():
            shot = self.shot(popup.x, popup.y, popup.x + popup.width, popup.y + popup.height)
            return shot if entry_glyphs.found_at(shot, 0, 0, shot.width, shot.height) else None

        try:
            shot = wait_until(drawn, f"the entry {entry!r} drawn in its popup")
        except CheckFailed:
            self.keep(self.shot(0, 0, None, popup.y + popup.height))
            raise
        expect(boxes.found_at(shot, 0, 0, shot.width, shot.height) is None,
               f"the entry {entry!r} is drawn as the bar font's boxes")
        self.screen.key("Escape")

    def keep(self, shot):
        screenshot.save_png(shot, SCREENSHOT)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--title-extents", required=True)
    parser.add_argument("--text-ink", required=True)
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "import", "convert", "fc-match")
    env = test_environment()
    for name in ("LC_ALL", "LC_CTYPE", "LANGUAGE", "FC_LANG"):
        env.pop(name, None)
    env["LANG"] = "C.UTF-8"
    with TestDir() as test_dir, XServer(env) as server, \
            OtherClient(server.env), BarProgram(test_dir, args.kvmain) as program:
        OtherClient.wait_shown(Screen(server.env))
        scripts = Scripts(args, server, program)
        return run_steps([
            ("kvmain starts with titles in five scripts", scripts.start),
            ("German and Greek titles are drawn in the bar font, where it puts them",
             scripts.latin_titles_in_the_bar_font),
            ("Japanese, Chinese and Korean titles are drawn as glyphs, not boxes",
             scripts.cjk_titles_drawn_as_glyphs),
            ("a Japanese entry of a popup is drawn as glyphs, not boxes",
             scripts.cjk_entry_drawn_as_glyphs),
        ])


if __name__ == "__main__":
    sys.exit(main())
