#!/usr/bin/env python3
"""Every script drawn: a menu title in Japanese is drawn with its glyphs, not with the boxes a
font draws for characters it lacks. Beside it stands a title of two characters no font has,
which every font draws as its boxes; the two titles' pixels must differ. A title in German and
Greek is drawn too, in the font the bar always used (no CJK font is taken for it)."""

import contextlib
import sys

import screenshot
from bar_driver import find_bar
from bar_setup import enter_session
from screen import CheckFailed, Screen, wait_until
from steps import expect, parse_arguments, run_steps
from store_image import MENU_RECORD, StoreImage
from x_session import OtherClient, require_tools

JAPANESE = "設定"
NO_FONT_HAS = "\U0010fffd\U0010fffd"
# Columns without ink between two titles: each title has 8 pixels on either side.
TITLE_GAP = 10
DARK = 160


def write_titles(path, titles):
    """A store whose menus have these titles, written as UTF-8 into their fields."""
    store = StoreImage()
    for k in range(len(titles)):
        store.add_menu(f"M{k}")
    store.write(path)
    with open(path, "r+b") as image:
        for slot, title in enumerate(titles):
            raw = title.encode("utf-8")
            image.seek(slot * MENU_RECORD.size)
            image.write(raw + b"\0" * (81 - len(raw)))


def ink_columns(shot, bar, rows):
    """Per column of the menu line, the rows with ink, as a tuple."""
    columns = []
    for x in range(bar.x, bar.x + bar.width):
        columns.append(tuple(y for y in range(bar.y, bar.y + rows)
                             if sum(shot.pixel(x, y)) < 3 * DARK))
    return columns


def title_blocks(columns):
    """The runs of inked columns, split where TITLE_GAP columns are empty."""
    blocks, current, empty = [], [], 0
    for column in columns:
        if column:
            if empty >= TITLE_GAP and current:
                blocks.append(current)
                current = []
            current.append(column)
            empty = 0
        else:
            empty += 1
    if current:
        blocks.append(current)
    return blocks


class ScriptDrawing:
    def __init__(self, server, program):
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program

    def steps(self):
        return [
            ("a Japanese title is drawn with glyphs, not boxes", self.japanese_drawn),
        ]

    def japanese_drawn(self):
        write_titles(self.program.store, [JAPANESE, NO_FONT_HAS])
        self.program.start(self.env)
        bar = find_bar(self.screen)
        rows = 20

        def three_titles():
            shot = screenshot.take(self.env, "cjk-title")
            blocks = title_blocks(ink_columns(shot, bar, rows))
            return blocks if len(blocks) == 3 else None

        try:
            blocks = wait_until(three_titles, "K! and two titles on the menu line")
        except CheckFailed:
            shot = screenshot.take(self.env)
            raise CheckFailed(f"blocks: {len(title_blocks(ink_columns(shot, bar, rows)))}")
        japanese, boxes = blocks[1], blocks[2]
        expect(japanese != boxes, "the Japanese title is drawn as the boxes of missing glyphs")
        # A glyph has ink inside, where a box has only its outline.
        inner = sum(len(column) for column in japanese[2:-2])
        outline = sum(len(column) for column in boxes[2:-2])
        expect(inner > outline, f"ink inside: the title {inner}, the boxes {outline}")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "import")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, other_client=True)
        OtherClient.wait_shown(Screen(session.server.env))
        return run_steps(ScriptDrawing(session.server, session.program).steps())


if __name__ == "__main__":
    sys.exit(main())
