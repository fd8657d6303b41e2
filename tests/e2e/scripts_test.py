#!/usr/bin/env python3
"""Every script drawn on the bar, read from a screenshot of its menu line: titles in German and
Greek stand where the bar font puts them, drawn in it as before; titles in Japanese, Chinese and
Korean are drawn in a face that has their characters, not as the bar font's boxes for characters
it lacks, and so is an entry of their popup. The locale is C, which names no face of its own.
The screenshot is written as scripts-bar.png for people to look at."""

import subprocess
import sys

from bar_pictures import PictureSteps, parse_picture_arguments, run_on_display
from bar_program import test_environment
from screen import CheckFailed, wait_until
from steps import expect
from store_image import StoreImage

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


class Scripts(PictureSteps):
    picture = "scripts-bar.png"

    def __init__(self, args, server, program):
        super().__init__(args, server, program)
        store = StoreImage()
        for title in LATIN_TITLES:
            store.add_menu(title)
        for title, entry in CJK_TITLES.items():
            store.add_item(store.add_menu(title), entry, "/bin/true")
        store.write(program.store)

    def steps(self):
        return [
            ("kvmain starts with titles in five scripts", self.start),
            ("German and Greek titles are drawn in the bar font, where it puts them",
             self.latin_titles_in_the_bar_font),
            ("Japanese, Chinese and Korean titles are drawn as glyphs, not boxes",
             self.cjk_titles_drawn_as_glyphs),
            ("a Japanese entry of a popup is drawn as glyphs, not boxes",
             self.cjk_entry_drawn_as_glyphs),
        ]

    def start(self):
        self.start_bar(LATIN_TITLES)

    def menu_line(self, left=0, top=0, right=None, bottom=None):
        """The screen from the top down to the menu line's end, where not told otherwise."""
        return self.shot(left, top, right, self.font_height + 6 if bottom is None else bottom)

    def latin_titles_in_the_bar_font(self):
        """Each title's text in the bar font, within the extent the bar font gives it."""
        shot = self.menu_line()
        for extent in self.extents[1:]:
            ink = self.ink(extent.title)
            if ink.found_at(shot, extent.left, 0, extent.right, shot.height) is None:
                self.keep(shot)
                raise CheckFailed(f"the title {extent.title!r} is not drawn in the bar font "
                                  f"between x = {extent.left} and {extent.right}")

    def cjk_titles_drawn_as_glyphs(self):
        shot = self.menu_line()
        self.keep(shot)
        after_latin = self.extents[-1].right
        for title in CJK_TITLES:
            boxes = self.ink(title)
            glyphs = self.ink(title, covering_family(title))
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
        glyphs = self.ink(title, covering_family(title))
        at = glyphs.found_at(self.menu_line(), self.extents[-1].right, 0, self.bar.width,
                             self.font_height + 6)
        expect(at is not None, f"the title {title!r} is not on the menu line")
        self.screen.click(at[0] + glyphs.width // 2, at[1] + glyphs.height // 2)
        popup = wait_until(lambda: self.screen.unnamed_popups() or None, "the title's popup")[0]
        entry_glyphs = self.ink(entry, covering_family(entry))
        boxes = self.ink(entry)

        def drawn():
            shot = self.menu_line(popup.x, popup.y, popup.x + popup.width, popup.y + popup.height)
            return shot if entry_glyphs.found_at(shot, 0, 0, shot.width, shot.height) else None

        try:
            shot = wait_until(drawn, f"the entry {entry!r} drawn in its popup")
        except CheckFailed:
            self.keep(self.menu_line(0, 0, None, popup.y + popup.height))
            raise
        expect(boxes.found_at(shot, 0, 0, shot.width, shot.height) is None,
               f"the entry {entry!r} is drawn as the bar font's boxes")
        self.screen.key("Escape")

def main():
    args = parse_picture_arguments()
    env = test_environment()
    for name in ("LC_ALL", "LC_CTYPE", "LANGUAGE", "FC_LANG"):
        env.pop(name, None)
    env["LANG"] = "C.UTF-8"
    return run_on_display(
        args, lambda session: Scripts(args, session.server, session.program).steps(),
        tools=("fc-match",), env=env)


if __name__ == "__main__":
    sys.exit(main())
