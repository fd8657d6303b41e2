#!/usr/bin/env python3
"""A missing store is created beside the program; a second kvmain on the same display only
says that one is running and ends with 0, whatever its environment (another HOME and
XDG_RUNTIME_DIR); SIGTERM closes the bar in normal mode."""

import os
import signal
import subprocess
import sys

from bar_driver import find_bar
from bar_instances import InstanceSteps, run_instance_steps
from bar_program import STORE_NAME, wait_exit
from bar_setup import other_client_step
from screen import wait_until
from steps import expect, expect_equal, parse_arguments
from store_image import ITEMS_OFFSET, read_flag


class SingleInstance(InstanceSteps):
    def steps(self):
        return [
            other_client_step(self.screen),
            ("a missing store is created beside the program", self.store_created),
            ("a second copy shows only its message box", self.second_copy_refused),
            ("the second copy ends with 0 after OK", self.second_copy_ends),
            ("a copy of another HOME and runtime directory is refused too", self.other_env_refused),
            ("WM_DELETE_WINDOW in a message of another type leaves the bar", self.wrong_close_kept),
            ("SIGTERM closes the bar in normal mode, its open popup too", self.terminate_closes),
        ]

    def store_created(self):
        expect(not os.path.exists(self.program.store), "the test began with a store")
        self.first = self.program.start(self.env)
        self.bar = find_bar(self.screen)
        store = self.program.store
        size = wait_until(lambda: os.path.exists(store) and os.path.getsize(store), "the store")
        expect_equal(size, ITEMS_OFFSET, "size of the created store")
        expect_equal(read_flag(store, "fInfoBar"), 1, "fInfoBar of a new store")
        expect_equal(read_flag(store, "nItems"), 0, "nItems of a new store")
        in_working_dir = os.path.join(self.program.log_dir, STORE_NAME)
        expect(not os.path.exists(in_working_dir), "a store was created in the working directory")

    def second_copy_refused(self):
        self.second = self.program.start(self.env)
        self.wait_running_box()
        self.expect_one_bar()

    def second_copy_ends(self):
        self.answer_running_box(self.second, "the second copy")
        expect(self.first.poll() is None, "the first copy ended too")

    def other_env_refused(self):
        with self.other_environment() as (env, runtime):
            other = self.program.start(env, runtime_dir=runtime)
            self.wait_running_box()
            self.expect_one_bar()
            self.answer_running_box(other, "the other copy")
        expect(self.first.poll() is None, "the first copy ended too")

    def wrong_close_kept(self):
        # Only WM_PROTOCOLS asks a window to close; a client message of any other type that
        # carries WM_DELETE_WINDOW is some other client's doing.
        for message_type in ("_KELVANTO_NOT_PROTOCOLS", "WM_CHANGE_STATE"):
            subprocess.run(
                [self.args.x_probe, "close-as", message_type, str(self.bar.xid)],
                env=self.env,
                check=True,
                timeout=10,
            )
        # A message box of the bar goes through the same loop: once it is up and gone again, the
        # loop has dispatched the messages sent before.
        for _ in range(2):
            self.screen.click(self.bar.x + 4, self.bar.y + 8)
            wait_until(lambda: self.screen.unnamed_popups(), "the K! popup to open")
            self.screen.key("Escape")
            wait_until(lambda: not self.screen.unnamed_popups(), "the K! popup to close")
        expect(self.first.poll() is None, "the bar ended on a message of another type")

    def terminate_closes(self):
        # "K!" is the first title, so a point near the bar's left end lies inside it; a new store
        # has the InfoBar on, whose strip fills the window below the menu line.
        self.screen.click(self.bar.x + 4, self.bar.y + 8)
        wait_until(lambda: self.screen.unnamed_popups(), "the K! popup to open")
        self.first.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(self.first, 10), 0, "exit status after SIGTERM")


def main():
    args = parse_arguments()
    return run_instance_steps(
        args, lambda session: SingleInstance(args, session.server, session.program).steps())


if __name__ == "__main__":
    sys.exit(main())
