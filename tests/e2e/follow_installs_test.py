#!/usr/bin/env python3
"""The bar follows what is installed while it runs, under openbox: a desktop entry written into
an application folder of the bar's data tree appears in its kind's menu within two seconds, in
the store and in the popup; one removed leaves it; an item the user made in the same menu, and
a menu the user made, stay as they were throughout. While a popup is open the menus wait for
it to close."""

import contextlib
import os
import sys
import time

import screenshot
from bar_program import read_log, test_environment
from bar_setup import BarSteps, attach_driver, enter_session, stored_menus, tool_beside, tools_built
from screen import CheckFailed, wait_until
from steps import expect, expect_equal, parse_arguments as parse_step_arguments, run_steps
from store_image import StoreImage, dos_path
from x_session import require_tools

# What the issue allows from the change of the folder to the menu on the bar.
FOLLOW_SECONDS = 2.0
MENUS = ["Accessories", "Mine"]
USERS_ITEM = ("Accessories", "My Tool", "C:\\BIN\\MYTOOL")
USERS_MENU_ITEM = ("Mine", "Calc Of Mine", None)  # its command is the calculator's entry


def parse_arguments():
    args = parse_step_arguments()
    args.kvdump = tool_beside(args.kvmain, "kvdump")
    return args


class FollowInstalls(BarSteps):
    def __init__(self, args, test_dir, server, program):
        super().__init__(args, server, program)
        self.home = test_dir.subdir("user")
        self.apps = test_dir.subdir("system", "applications")
        self.entry = os.path.join(self.apps, "calc.desktop")
        self.env = dict(self.env)
        for name in ("LC_ALL", "LANG", "LC_MESSAGES"):
            self.env.pop(name, None)
        self.env.update(
            HOME=self.home,
            XDG_DATA_HOME=test_dir.subdir("data"),
            XDG_DATA_DIRS=os.path.dirname(self.apps),
            XDG_CURRENT_DESKTOP="",
            LC_ALL="C.UTF-8",
        )
        store = StoreImage()
        accessories = store.add_menu("Accessories")
        mine = store.add_menu("Mine")
        store.add_item(accessories, USERS_ITEM[1], USERS_ITEM[2])
        store.add_item(mine, USERS_MENU_ITEM[1], dos_path(self.entry))
        store.write(program.store)

    def steps(self):
        return [
            ("the bar starts with the user's menus", self.start),
            ("an entry installed appears in its menu within two seconds", self.installed),
            ("the popup shows it", self.popup_shows_it),
            ("while a popup is open nothing changes; it does once it closes", self.popup_holds),
            ("an entry removed leaves its menu within two seconds", self.removed),
            ("the bar is still running, without an X error", self.still_running),
        ]

    def stored(self):
        return stored_menus(self.args.kvdump, self.program.store, "szName", "szCommand")

    def users_items(self):
        return [USERS_ITEM, (USERS_MENU_ITEM[0], USERS_MENU_ITEM[1], dos_path(self.entry))]

    def wait_stored(self, expected, what):
        started = time.monotonic()
        try:
            wait_until(lambda: self.stored() == expected, what, timeout=FOLLOW_SECONDS + 3)
        except CheckFailed:
            raise CheckFailed(f"{what}: expected {expected!r}, the file holds {self.stored()!r}")
        return time.monotonic() - started

    def start(self):
        self.process = self.program.start(self.env)
        try:
            self.driver = attach_driver(self.screen, self.args.title_extents, MENUS)
        except CheckFailed as failure:
            raise CheckFailed(f"{failure}: {read_log(self.process)!r}")
        self.driver.calibrate()
        expect_equal(self.stored(), (MENUS, self.users_items()), "the store at start")
        # The bar reads the folders once it has drawn itself; a moment for that.
        time.sleep(0.5)

    def installed(self):
        # Written as a package installs it: under another name, then renamed into place.
        part = os.path.join(self.apps, ".calc.desktop.dpkg-new")
        with open(part, "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=Calculator\nExec=/bin/true\n"
                        "Categories=Utility;Calculator;\n")
        os.rename(part, self.entry)
        took = self.wait_stored(
            (MENUS, self.users_items() + [("Accessories", "Calculator", dos_path(self.entry))]),
            "the installed entry in the store")
        expect(took <= FOLLOW_SECONDS, f"it took {took:.2f} s to appear")
        print(f"# appeared after {took:.2f} s")

    def popup_shows_it(self):
        popup = self.driver.open_title("Accessories")
        expect_equal(self.driver.row_count(popup), 2, "rows in the popup of 'Accessories'")
        screenshot.take(self.env, "followed-install")
        self.driver.close_menus()

    def popup_holds(self):
        with_calc = self.stored()
        popup = self.driver.open_title("Mine")
        os.remove(self.entry)
        time.sleep(FOLLOW_SECONDS + 0.5)
        expect_equal(self.stored(), with_calc, "the store while the popup is open")
        self.driver.close_menus()
        self.wait_stored((MENUS, self.users_items()), "the store once the popup closed")
        # Back as it was, for the next step.
        self.installed()

    def removed(self):
        os.remove(self.entry)
        took = self.wait_stored((MENUS, self.users_items()), "the store after the removal")
        expect(took <= FOLLOW_SECONDS, f"it took {took:.2f} s to go")
        print(f"# went after {took:.2f} s")
        popup = self.driver.open_title("Accessories")
        expect_equal(self.driver.row_count(popup), 1, "rows in the popup of 'Accessories'")
        self.driver.close_menus()

    def still_running(self):
        expect(self.process.poll() is None, "the bar ended")
        log = read_log(self.process)
        expect("X error" not in log, f"the bar reported {log!r}")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xprop", "import", "openbox")
    if not tools_built(args.kvdump):
        return 1
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="openbox")
        test = FollowInstalls(args, session.test_dir, session.server, session.program)
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
