#!/usr/bin/env python3
"""A menu key the bar cannot have: held by another client (as jwm and fvwm3 hold Alt+F1), or
named wrongly in KELVANTO_MENU_KEY. The bar says so in one line on standard error, naming the
key and KELVANTO_MENU_KEY, and runs on without it."""

import contextlib
import signal
import subprocess
import sys

from bar_driver import find_bar
from bar_program import read_log, wait_exit
from bar_setup import BarSteps, enter_session
from screen import Screen
from steps import expect, expect_equal, parse_arguments, run_steps
from x_session import OtherClient, require_tools, spawn, stop


class MenuKey(BarSteps):
    def steps(self):
        return [
            ("the default key held by another client is named on standard error", self.held),
            ("a key description that names no key is named on standard error", self.malformed),
            ("a key the bar has is not mentioned", self.free),
        ]

    def run_bar(self, env):
        """Starts a bar, waits for it, ends it; its standard error."""
        process = self.program.start(env)
        find_bar(self.screen)
        process.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(process, 10), 0, "the bar's exit status")
        return read_log(process)

    def expect_one_line(self, log, key):
        lines = log.splitlines()
        expect_equal(len(lines), 1, f"lines on standard error ({log!r})")
        expect(key in lines[0] and "KELVANTO_MENU_KEY" in lines[0], f"the line {lines[0]!r}")

    def held(self):
        holder = spawn([self.args.x_probe, "hold-alt-key", "F1"], self.env,
                       stdout=subprocess.PIPE, text=True)
        try:
            expect_equal(holder.stdout.readline().strip(), "held", "the other client's grab")
            self.expect_one_line(self.run_bar(self.env), "Alt+F1")
        finally:
            stop(holder)

    def malformed(self):
        env = dict(self.env)
        env["KELVANTO_MENU_KEY"] = "Alt+Nosuchkey"
        self.expect_one_line(self.run_bar(env), "Alt+Nosuchkey")

    def free(self):
        log = self.run_bar(self.env)
        expect_equal(log, "", "standard error")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, other_client=True)
        OtherClient.wait_shown(Screen(session.server.env))
        return run_steps(MenuKey(args, session.server, session.program).steps())


if __name__ == "__main__":
    sys.exit(main())
