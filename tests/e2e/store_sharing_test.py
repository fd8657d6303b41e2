#!/usr/bin/env python3
"""One store, one truth: while a bar runs, kvconv replaces its store beside it, and a second bar
on another display started from the same directory changes it. Each bar takes the new file up
within a tick (its menus and its place follow the file), and its own next change is made on
the file as it is then: nothing another program wrote is lost. The store is read back with
kvdump after every step."""

import contextlib
import os
import shutil
import subprocess
import sys
import time

from bar_driver import command_row, find_bar
from bar_program import BarProgram, TestDir, test_environment
from bar_setup import BarSteps, attach_driver, read_store, stop_without_x_error, tool_beside
from screen import CheckFailed, Screen, wait_until
from steps import expect_equal, parse_arguments, run_steps
from store_image import StoreImage
from x_session import SCREEN_HEIGHT, OtherClient, XServer, require_tools

# A tick is a second; the bar's take-up and the test's own polling fit well within this.
TAKE_UP_TIMEOUT = 4.0
TICK_WITH_SLACK = 1.5
OLD_INI = (
    "[Startup]\r\nSTotal=0\r\n\r\n[Menues]\r\nTotal=1\r\nMenu 1=Games\r\n\r\n"
    "[Games]\r\nETotal=2\r\nEntry 1=Chess\r\nRun 1=chess.exe\r\n"
    "Entry 2=Go\r\nRun 2=go.exe\r\n"
)
GAMES = [("Chess", "chess.exe"), ("Go", "go.exe")]


class Bar(BarSteps):
    """One bar on one display, driven from its "K!" popup."""

    def start(self, titles):
        self.process = self.program.start(self.env)
        bar = find_bar(self.screen)
        self.measure(bar, titles)
        self.driver.calibrate()

    def measure(self, bar, titles):
        self.driver = attach_driver(self.screen, self.args.title_extents, titles, bar)

    def choose_command(self, name):
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row(name))

    def rows_of(self, title):
        popup = self.driver.open_title(title)
        rows = self.driver.row_count(popup)
        self.driver.close_menus()
        return rows

    def window(self):
        return self.driver.bar()


class StoreSharing:
    def __init__(self, args, first, second, program):
        self.args = args
        self.first = first
        self.second = second
        self.program = program
        store = StoreImage()
        tools = store.add_menu("Tools")
        store.add_item(tools, "Editor", "editor.exe")
        store.info_bar = 1
        store.write(program.store)

    def steps(self):
        return [
            ("the first bar shows the store it found", self.first_bar_shown),
            ("kvconv replaces the store beside the running bar", self.converted_beside),
            ("the bar takes the converted menus up within a tick", self.converted_taken_up),
            ("the bar's own change keeps the converted menus", self.change_keeps_converted),
            ("a second bar on another display shares the store", self.second_bar_shown),
            ("the second bar's change reaches the first within a tick", self.second_change_seen),
            ("the first bar's change keeps the second's", self.first_change_keeps_second),
            ("the second bar follows the first's change", self.second_follows_first),
            ("an open popup outlasts another program's save", self.popup_outlasts_change),
            ("the save is taken up once the popup closes", self.taken_up_after_popup),
            ("neither bar reported an X error", self.no_errors),
        ]

    def stored(self):
        dump = read_store(self.args.kvdump, self.program.store)
        menus = [m["szName"] for m in dump["menus"]]
        items = [(i["szName"], i["szCommand"]) for i in dump["items"] if i["bInUse"]]
        flags = {k: dump["settings"][k] for k in ("fOnTop", "fAtBottom", "fInfoBar")}
        return menus, items, flags

    def expect_stored(self, menus, items, flags, what):
        try:
            wait_until(lambda: self.stored() == (menus, items, flags), what)
        except CheckFailed:
            raise CheckFailed(f"{what}: the store holds {self.stored()!r}")

    def first_bar_shown(self):
        self.first.start(["Tools"])
        expect_equal(self.first.rows_of("Tools"), 1, "rows of Tools")
        flags = {"fOnTop": 0, "fAtBottom": 0, "fInfoBar": 1}
        self.expect_stored(["Tools"], [("Editor", "editor.exe")], flags, "the store at start")

    def converted_beside(self):
        with open(os.path.join(self.program.dir, "KELVANTO.INI"), "w", newline="") as ini:
            ini.write(OLD_INI)
        env = test_environment()
        result = subprocess.run(
            [self.args.kvconv], cwd=self.program.dir, env=env, capture_output=True, text=True,
            timeout=30,
        )
        expect_equal(result.returncode, 0, f"kvconv's exit status ({result.stdout!r})")
        # A converted store starts with the InfoBar on and Stay On Top off.
        flags = {"fOnTop": 0, "fAtBottom": 0, "fInfoBar": 1}
        self.expect_stored(["Games"], GAMES, flags, "the converted store")

    def converted_taken_up(self):
        # The bar is looked at after the tick.
        time.sleep(TICK_WITH_SLACK)
        self.first.measure(self.first.window(), ["Games"])
        self.first.driver.calibrate()
        expect_equal(self.first.rows_of("Games"), 2, "rows of Games")

    def change_keeps_converted(self):
        self.first.choose_command("Stay On Top")
        flags = {"fOnTop": 1, "fAtBottom": 0, "fInfoBar": 1}
        self.expect_stored(["Games"], GAMES, flags, "Stay On Top on beside the converted menus")

    def second_bar_shown(self):
        self.second.start(["Games"])
        expect_equal(self.second.rows_of("Games"), 2, "rows of Games on the second bar")

    def second_change_seen(self):
        self.second.choose_command("Menu At Bottom")
        flags = {"fOnTop": 1, "fAtBottom": 1, "fInfoBar": 1}
        self.expect_stored(["Games"], GAMES, flags, "the second bar's change")

        def at_bottom():
            window = self.first.window()
            return window.y + window.height == SCREEN_HEIGHT and window.y > 0

        wait_until(at_bottom, "the first bar at the bottom", timeout=TAKE_UP_TIMEOUT)

    def first_change_keeps_second(self):
        before = self.first.window().height
        self.first.choose_command("InfoBar")
        flags = {"fOnTop": 1, "fAtBottom": 1, "fInfoBar": 0}
        self.expect_stored(["Games"], GAMES, flags, "the first bar's change beside the second's")
        wait_until(lambda: self.first.window().height < before, "the first bar's strip to go")

    def second_follows_first(self):
        def strip_gone():
            window = self.second.window()
            return window.height == self.first.window().height and window.y > 0

        wait_until(strip_gone, "the second bar without its strip", timeout=TAKE_UP_TIMEOUT)

    def popup_outlasts_change(self):
        # A click in an open popup chooses by the ids of the items it shows: the popup stays, and
        # the change waits until it closes.
        popup = self.first.driver.open_title("Games")
        store = StoreImage()
        games = store.add_menu("Games")
        for name, command in GAMES + [("Tetris", "tetris.exe")]:
            store.add_item(games, name, command)
        store.on_top, store.at_bottom, store.info_bar = 1, 1, 0
        store.write(self.program.store)
        time.sleep(2 * TICK_WITH_SLACK)
        expect_equal(
            [w.xid for w in self.first.driver.popups()], [popup.xid], "popups after the save"
        )
        self.first.driver.close_menus()

    def taken_up_after_popup(self):
        wait_until(lambda: self.first.rows_of("Games") == 3, "the third game on the first bar")

    def no_errors(self):
        for bar in (self.first, self.second):
            stop_without_x_error(bar.process)


def main():
    args = parse_arguments()
    args.kvdump = tool_beside(args.kvmain, "kvdump")
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage")
    with contextlib.ExitStack() as stack:
        test_dir = stack.enter_context(TestDir())
        first_server = stack.enter_context(XServer(test_environment()))
        second_server = stack.enter_context(XServer(test_environment()))
        program = stack.enter_context(BarProgram(test_dir, args.kvmain))
        # kvconv works in the bar's directory, as the README tells users to run it.
        args.kvconv = os.path.join(program.dir, "kvconv")
        shutil.copy2(tool_beside(args.kvmain, "kvconv"), args.kvconv)
        for server in (first_server, second_server):
            stack.enter_context(OtherClient(server.env))
            OtherClient.wait_shown(Screen(server.env))
        first = Bar(args, first_server, program)
        second = Bar(args, second_server, program)
        return run_steps(StoreSharing(args, first, second, program).steps())


if __name__ == "__main__":
    sys.exit(main())
