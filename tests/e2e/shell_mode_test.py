#!/usr/bin/env python3
"""The bar as the session's first client (shell mode): the startup list runs, "Exit Kelvanto!"
is not in the Exit submenu, a close asked by the window system is refused, and the end of the
session (SIGTERM) ends it with 0."""

import contextlib
import os
import signal
import subprocess
import sys

from bar_driver import EXIT_ROWS, message_box
from bar_program import read_marker, wait_exit, write_marker_program
from bar_setup import BarSteps, attach_driver, enter_session
from screen import wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import StoreImage, dos_path
from x_session import require_tools

SW_SHOWMINNOACTIVE = 7


class ShellMode(BarSteps):
    def __init__(self, args, test_dir, server, program):
        super().__init__(args, server, program)
        self.startup = self._write_startup(test_dir)
        self.reboot_marker = os.path.join(test_dir.path, "rebooted")

    def _write_startup(self, test_dir):
        """Two startup lines, each a program in a directory of its own that it must start in."""
        markers = test_dir.subdir("markers")
        store = StoreImage()
        store.add_menu("Tools")
        lines = []
        for name, show in [("first", 5), ("second", SW_SHOWMINNOACTIVE)]:
            directory = test_dir.subdir(name)
            write_marker_program(f"{directory}/start.sh", f"{markers}/{name}")
            store.add_startup(dos_path(f"{directory}/start.sh"), show)
            lines.append((f"{markers}/{name}", directory))
        store.write(self.program.store)
        return lines

    def steps(self):
        return [
            ("the bar appears with no other client on the display", self.bar_shown),
            ("both startup lines ran, each in its own directory", self.startup_ran),
            ("the Exit submenu lacks Exit Kelvanto!", self.exit_entry_removed),
            ("a close asked by the window system is refused", self.close_refused),
            ("SIGTERM with a box open ends it with 0, running nothing", self.terminate_ends),
        ]

    def bar_shown(self):
        expect(not self.screen.top_windows(), "the display is not empty")
        env = dict(self.env)
        env["KELVANTO_REBOOT_CMD"] = f"touch {self.reboot_marker}"
        self.process = self.program.start(env)
        self.driver = attach_driver(self.screen, self.args.title_extents, ["Tools"])
        self.driver.calibrate()

    def startup_ran(self):
        for marker, directory in self.startup:
            started_in = wait_until(lambda: read_marker(marker), f"the marker of {directory}")
            expect_equal(started_in, directory, "directory of a startup program")

    def exit_entry_removed(self):
        expect_equal(self.driver.exit_entries(), len(EXIT_ROWS) - 1, "entries under Exit")

    def close_refused(self):
        subprocess.run([self.args.x_probe, "close", self.driver.bar_xid], env=self.env, check=True)
        # The close arrives through the event loop; two round trips through the menus prove that
        # the loop has seen it and dispatched what it posted.
        for _ in range(2):
            expect(self.process.poll() is None, "the program ended on WM_DELETE_WINDOW")
            self.driver.open_title("K!")
            self.driver.close_menus()
        expect(self.driver.bar().viewable, "the bar is gone")

    def terminate_ends(self):
        self.driver.choose_exit("Reboot System")
        wait_until(lambda: message_box(self.screen, self.driver.bar_xid), "the confirmation box")
        self.process.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(self.process, 10), 0, "exit status after SIGTERM")
        expect(not os.path.exists(self.reboot_marker), "the reboot command ran")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain)
        test = ShellMode(args, session.test_dir, session.server, session.program)
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
