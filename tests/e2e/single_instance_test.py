#!/usr/bin/env python3
"""A missing store is created beside the program; a second kvmain on the same display only
says that one is running and ends with 0, whatever its environment (another HOME and
XDG_RUNTIME_DIR); SIGTERM closes the bar in normal mode."""

import contextlib
import os
import signal
import subprocess
import sys
import tempfile

from bar_driver import BAR_NAME, find_bar, message_box
from bar_program import STORE_NAME, wait_exit
from bar_setup import enter_session, other_client_step
from screen import Screen, wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import ITEMS_OFFSET, read_flag
from x_session import SCREEN_WIDTH, require_tools


class SingleInstance:
    def __init__(self, server, program, x_probe):
        self.env = server.env
        self.x_probe = x_probe
        self.screen = Screen(server.env)
        self.program = program
        self.first = None
        self.second = None
        self.bar = None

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
        wait_until(lambda: message_box(self.screen, self.bar.xid), "the already-running box")
        bars = [w for w in self.screen.named(BAR_NAME) if w.width == SCREEN_WIDTH]
        expect_equal([w.xid for w in bars], [self.bar.xid], "bar windows on the display")

    def second_copy_ends(self):
        self.screen.key("Return")
        expect_equal(wait_exit(self.second, 10), 0, "exit status of the second copy")
        expect(self.first.poll() is None, "the first copy ended too")
        wait_until(
            lambda: message_box(self.screen, self.bar.xid) is None, "the message box to close"
        )

    def other_env_refused(self):
        # Its lock file would live elsewhere: only the display tells it that a bar runs.
        with tempfile.TemporaryDirectory(prefix="kv-other-home-") as home:
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(self.env, HOME=home)
            other = self.program.start(env, runtime_dir=runtime)
            wait_until(lambda: message_box(self.screen, self.bar.xid), "the already-running box")
            bars = [w for w in self.screen.named(BAR_NAME) if w.width == SCREEN_WIDTH]
            expect_equal([w.xid for w in bars], [self.bar.xid], "bar windows on the display")
            self.screen.key("Return")
            expect_equal(wait_exit(other, 10), 0, "exit status of the other copy")
        expect(self.first.poll() is None, "the first copy ended too")
        wait_until(
            lambda: message_box(self.screen, self.bar.xid) is None, "the message box to close"
        )

    def wrong_close_kept(self):
        # Only WM_PROTOCOLS asks a window to close; a client message of any other type that
        # carries WM_DELETE_WINDOW is some other client's doing.
        for message_type in ("_KELVANTO_NOT_PROTOCOLS", "WM_CHANGE_STATE"):
            subprocess.run(
                [self.x_probe, "close-as", message_type, str(self.bar.xid)],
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
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, other_client=True)
        return run_steps(SingleInstance(session.server, session.program, args.x_probe).steps())


if __name__ == "__main__":
    sys.exit(main())
