#!/usr/bin/env python3
"""The menus from the keyboard over a full-screen window under i3, which takes the bar off the
screen while another window is full screen: Alt+F1 opens "K!" all the same, and its keys reach
it (Escape closes it; Up and Return open "About Kelvanto!"), not the full-screen window, which
would end at a Return."""

import contextlib
import subprocess
import sys

from bar_driver import BarDriver, find_bar
from bar_setup import BarSteps, enter_session
from screen import wait_until
from steps import expect, parse_arguments, run_steps
from x_session import XMessage, require_tools

OTHER_NAME = "other"
ABOUT_NAME = "About Kelvanto!"


class OtherWindow(XMessage):
    """Another program's window, which ends when Return reaches it (its default button)."""

    def __init__(self, env):
        super().__init__(env, "-title", OTHER_NAME, "-default", "okay", "another program")


class FullScreenMenu(BarSteps):
    def __init__(self, args, server, program, other):
        super().__init__(args, server, program)
        self.other = other

    def steps(self):
        return [
            ("the bar starts beside another program's window", self.bar_shown),
            ("the other window goes full screen and has the focus", self.full_screen),
            ("Alt+F1 opens K!, Escape closes it", self.escape_closes),
            ("Alt+F1, Up and Return open the About box", self.about_opens),
        ]

    def bar_shown(self):
        self.process = self.program.start(self.env)
        self.driver = BarDriver(self.screen, find_bar(self.screen), 0, {})
        self.other_xid = wait_until(lambda: self.screen.named(OTHER_NAME), "the other window")[0].xid

    def full_screen(self):
        subprocess.run(["wmctrl", "-i", "-r", str(self.other_xid), "-b", "add,fullscreen"],
                       env=self.env, check=True, timeout=10)
        wait_until(lambda: self.screen.focus() == self.other_xid, "the other window's focus")
        # i3 takes the bar off the screen under a full-screen window: no window of the bar
        # can take the focus then.
        wait_until(lambda: not self.bar_viewable(), "the bar to leave the screen")

    def bar_viewable(self):
        bar = self.screen.window(self.driver.bar_xid)
        return bar is not None and bar.viewable

    def open_commands(self):
        self.screen.key("alt+F1")
        wait_until(lambda: len(self.driver.popups()) == 1, "the K! popup")

    def escape_closes(self):
        self.open_commands()
        self.screen.key("Escape")
        wait_until(lambda: not self.driver.popups(), "Escape to close the menu")

    def about_opens(self):
        self.open_commands()
        self.screen.key("Up")
        self.screen.key("Return")
        about = wait_until(lambda: self.screen.named(ABOUT_NAME), "the About box")[0]
        wait_until(lambda: self.screen.focus() == about.xid, "the About box's focus")
        expect(self.other.process.poll() is None, "Return reached the full-screen window")
        self.screen.key("Return")
        wait_until(lambda: not self.screen.named(ABOUT_NAME), "the About box to close")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "xprop", "wmctrl", "i3")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="i3")
        other = stack.enter_context(OtherWindow(session.server.env))
        return run_steps(FullScreenMenu(args, session.server, session.program, other).steps())


if __name__ == "__main__":
    sys.exit(main())
