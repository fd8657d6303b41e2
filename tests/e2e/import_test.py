#!/usr/bin/env python3
"""kvimport beside a running bar under openbox: the installed applications of a data tree of the
test's own become the bar's menus, which the bar takes up without a restart, in the order of
their kinds and with their items sorted; an imported item chosen from its menu starts its
program through its desktop entry. A second run adds nothing."""

import contextlib
import os
import subprocess
import sys
import time

import screenshot
from bar_program import read_log, read_marker, test_environment, write_marker_program
from bar_setup import BarSteps, attach_driver, enter_session, stored_menus, tool_beside, tools_built
from screen import CheckFailed, wait_until
from steps import expect, expect_equal, parse_arguments as parse_step_arguments, run_steps
from store_image import dos_path
from x_session import require_tools

# The bar looks at its store once a second; this leaves it slack.
TICK_WITH_SLACK = 1.5
MENUS = ["Office", "Accessories"]


def parse_arguments():
    args = parse_step_arguments()
    args.kvdump = tool_beside(args.kvmain, "kvdump")
    args.kvimport = tool_beside(args.kvmain, "kvimport")
    return args


class Import(BarSteps):
    def __init__(self, args, test_dir, server, program):
        super().__init__(args, server, program)
        self.home = test_dir.subdir("user")
        self.marker = os.path.join(test_dir.subdir("markers"), "marker")
        self.marker_program = os.path.join(test_dir.subdir("tools"), "marker.sh")
        write_marker_program(self.marker_program, self.marker)
        data = test_dir.subdir("data")
        self.apps = test_dir.subdir("system", "applications")
        self.import_env = dict(test_environment())
        self.import_env.update(
            HOME=self.home,
            XDG_DATA_HOME=data,
            XDG_DATA_DIRS=os.path.dirname(self.apps),
            XDG_CURRENT_DESKTOP="",
            LC_ALL="C.UTF-8",
        )
        self.write_entry("zmarker.desktop", "Marker", self.marker_program, "Utility;")
        self.write_entry("clock.desktop", "Clock", "/bin/true", "Utility;Clock;")
        self.write_entry("sheet.desktop", "Sheet", "/bin/true", "Office;")
        self.write_entry("hidden.desktop", "Hidden", "/bin/true", "Office;", "NoDisplay=true\n")

    def write_entry(self, name, title, program, categories, extra=""):
        with open(os.path.join(self.apps, name), "w") as entry:
            entry.write(
                f"[Desktop Entry]\nType=Application\nName={title}\nExec={program} %U\n"
                f"Categories={categories}\n{extra}"
            )

    def steps(self):
        return [
            ("the bar starts on an empty store", self.start_empty),
            ("kvimport fills the store beside the running bar", self.run_import),
            ("the bar shows the imported menus without a restart", self.menus_taken_up),
            ("the imported item starts its program", self.item_starts),
            ("a second run adds nothing", self.second_run),
            ("the bar is still running, without an X error", self.still_running),
        ]

    def stored(self):
        return stored_menus(
            self.args.kvdump, self.program.store, "szName", "szCommand", "szWorkDir"
        )

    def kvimport(self):
        return subprocess.run(
            [self.args.kvimport],
            cwd=self.program.dir,
            env=self.import_env,
            capture_output=True,
            text=True,
            timeout=30,
        )

    def start_empty(self):
        self.process = self.program.start(self.env)
        try:
            self.driver = attach_driver(self.screen, self.args.title_extents, MENUS)
        except CheckFailed as failure:
            raise CheckFailed(f"{failure}: {read_log(self.process)!r}")
        self.driver.calibrate()
        wait_until(lambda: os.path.exists(self.program.store), "the bar to make its store")
        expect_equal(self.stored(), ([], []), "the store at start")

    def run_import(self):
        result = self.kvimport()
        expect_equal(result.returncode, 0, f"kvimport's exit status ({result.stderr!r})")
        expect('Made menu "Accessories": 2 items' in result.stdout, result.stdout)
        work = dos_path(self.home) + "\\"
        entry = lambda name: dos_path(os.path.join(self.apps, name))
        expected = (
            MENUS,
            [
                ("Office", "Sheet", entry("sheet.desktop"), work),
                ("Accessories", "Clock", entry("clock.desktop"), work),
                ("Accessories", "Marker", entry("zmarker.desktop"), work),
            ],
        )
        expect_equal(self.stored(), expected, "the store after kvimport")

    def menus_taken_up(self):
        # The bar looks at its store once a tick; a title clicked before it has taken the new
        # menus up opens nothing.
        time.sleep(TICK_WITH_SLACK)
        popup = self.driver.open_title("Accessories")
        expect_equal(self.driver.row_count(popup), 2, "rows in the popup of 'Accessories'")
        screenshot.take(self.env, "imported-accessories")
        self.driver.close_menus()
        popup = self.driver.open_title("Office")
        expect_equal(self.driver.row_count(popup), 1, "rows in the popup of 'Office'")
        self.driver.close_menus()

    def item_starts(self):
        popup = self.driver.open_title("Accessories")
        # Sorted by name: Clock, then Marker.
        self.driver.choose(popup, 1)
        started_in = wait_until(lambda: read_marker(self.marker), "the item's program to start")
        # The entry names no Path: the program starts in the home directory, as a desktop starts
        # it.
        expect_equal(started_in, self.home, "directory the program started in")
        os.remove(self.marker)

    def second_run(self):
        before = os.stat(self.program.store)
        result = self.kvimport()
        expect_equal(result.returncode, 0, f"kvimport's exit status ({result.stderr!r})")
        expect("Added 0 items" in result.stdout, result.stdout)
        after = os.stat(self.program.store)
        expect_equal(after.st_ino, before.st_ino, "the store file, not written again")

    def still_running(self):
        time.sleep(TICK_WITH_SLACK)
        expect(self.process.poll() is None, "the bar ended")
        log = read_log(self.process)
        expect("X error" not in log, f"the bar reported {log!r}")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xprop", "import", "openbox")
    if not tools_built(args.kvdump, args.kvimport):
        return 1
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="openbox")
        test = Import(args, session.test_dir, session.server, session.program)
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
