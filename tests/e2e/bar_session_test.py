#!/usr/bin/env python3
"""The bar in normal mode, with a store of two menus: where it appears, where its titles are,
items starting their programs, Menu At Bottom, and Exit Kelvanto! answered Yes."""

import contextlib
import sys
from dataclasses import dataclass

from bar_driver import COMMAND_ROWS, EXIT_ROWS, command_row, message_box
from bar_program import read_marker, wait_exit, write_marker_program
from bar_setup import BarSteps, attach_driver, enter_session, other_client_step
from screen import wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import StoreImage, dos_path, read_flag
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, require_tools


@dataclass
class Item:
    menu: str
    name: str
    program: str  # host path, or a bare name looked for in the work path
    workdir: str  # host directory ending in a slash, or ""
    started_in: str  # where the program must find itself started
    marker: str = ""


class BarSession(BarSteps):
    def __init__(self, args, test_dir, server, program):
        super().__init__(args, server, program)
        self.items = self._write_programs(test_dir)
        self._write_store()

    def _write_programs(self, test_dir):
        """The items, each starting a program that records where it was started."""
        tools = test_dir.subdir("tools")
        work_path = test_dir.subdir("work-path")
        games = test_dir.subdir("games")
        markers = test_dir.subdir("markers")
        items = [
            # An item starts in its work path, wherever its program lies (mended: the program's
            # own directory took its place); the program's own directory serves where it has
            # none.
            Item("Tools", "Own Directory", f"{tools}/run.sh", f"{work_path}/", work_path),
            # A bare program name is looked for in the work path, and starts there.
            Item("Tools", "In Work Path", "here.sh", f"{work_path}/", work_path),
            Item("Games", "Game", f"{games}/game.sh", "", games),
        ]
        for k, item in enumerate(items):
            item.marker = f"{markers}/item-{k}"
            program = item.program if "/" in item.program else f"{item.workdir}{item.program}"
            write_marker_program(program, item.marker)
        return items

    def _write_store(self):
        store = StoreImage()
        slots = {"Tools": store.add_menu("Tools"), "Games": store.add_menu("Games")}
        for item in self.items:
            command = dos_path(item.program) if "/" in item.program else item.program
            workdir = dos_path(item.workdir) if item.workdir else ""
            store.add_item(slots[item.menu], item.name, command, workdir)
        store.write(self.program.store)

    def steps(self):
        return [
            other_client_step(self.screen),
            ("the bar appears at the top, across the screen", self.bar_at_top),
            ("popup rows can be measured", self.measure_rows),
            ("each title opens its popup at its computed extent", self.titles_open_popups),
            ("items start their programs in the right directory", self.items_start_programs),
            ("the Exit submenu holds all four entries", self.exit_submenu_complete),
            ("Menu At Bottom moves the bar down and saves it", self.menu_at_bottom),
            ("Exit Kelvanto! answered Yes ends the program with 0", self.exit_answered_yes),
        ]

    def bar_at_top(self):
        self.process = self.program.start(self.env)
        self.driver = attach_driver(self.screen, self.args.title_extents, ["Tools", "Games"])
        bar, font_height = self.driver.bar(), self.driver.font_height
        expect_equal((bar.x, bar.y, bar.width), (0, 0, SCREEN_WIDTH), "bar x, y and width")
        expect(bar.height > font_height, f"a bar {bar.height} px high is lower than its font")

    def measure_rows(self):
        self.driver.calibrate()

    def titles_open_popups(self):
        bar = self.driver.bar()
        menu_line_bottom = bar.y + bar.height - 2
        for title, rows in [("K!", len(COMMAND_ROWS)), ("Tools", 2), ("Games", 1)]:
            popup = self.driver.open_title(title)
            extent = self.driver.extents[title]
            expect_equal(popup.x, extent.left, f"left edge of the popup of {title!r}")
            expect_equal(popup.y, menu_line_bottom, f"top of the popup of {title!r}")
            expect_equal(self.driver.row_count(popup), rows, f"rows in the popup of {title!r}")
            self.driver.close_menus()

    def items_start_programs(self):
        for item in self.items:
            row = [i.name for i in self.items if i.menu == item.menu].index(item.name)
            popup = self.driver.open_title(item.menu)
            self.driver.choose(popup, row)
            started_in = wait_until(lambda: read_marker(item.marker), f"{item.name!r} to start")
            expect_equal(started_in, item.started_in, f"directory {item.name!r} started in")

    def exit_submenu_complete(self):
        expect_equal(self.driver.exit_entries(), len(EXIT_ROWS), "entries under Exit")

    def menu_at_bottom(self):
        expect_equal(read_flag(self.program.store, "fAtBottom"), 0, "fAtBottom before")
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Menu At Bottom"))

        def at_bottom():
            bar = self.driver.bar()
            return bar.y == SCREEN_HEIGHT - bar.height and bar

        bar = wait_until(at_bottom, "the bar to reach the bottom of the screen")
        expect_equal((bar.x, bar.width), (0, SCREEN_WIDTH), "bar x and width at the bottom")
        wait_until(
            lambda: read_flag(self.program.store, "fAtBottom") == 1, "fAtBottom 1 in the store"
        )
        expect_equal(read_flag(self.program.store, "nItems"), 3, "items kept in the store")

    def exit_answered_yes(self):
        self.driver.choose_exit("Exit Kelvanto!")
        wait_until(lambda: message_box(self.screen, self.driver.bar_xid), "the confirmation box")
        expect(self.process.poll() is None, "the program ended before the answer")
        self.screen.key("Return")
        expect_equal(wait_exit(self.process, 10), 0, "exit status after Yes")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, other_client=True)
        test = BarSession(args, session.test_dir, session.server, session.program)
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
