"""What the tests of one bar per display share: bars started one after another on one display,
another HOME and runtime directory to start one from, a new bar's window told from the old
one's, the box a start shows when a bar runs, and the check that one bar is on the display."""

import contextlib
import os
import tempfile

from bar_driver import BAR_NAME, find_bar, message_box
from bar_program import wait_exit
from bar_setup import BarSteps, enter_session
from screen import wait_until
from steps import expect_equal, run_steps
from x_session import SCREEN_WIDTH, require_tools


class InstanceSteps(BarSteps):
    """`first` and `second` are the bars started so far, `bar` the window of the running one."""

    def __init__(self, args, server, program):
        super().__init__(args, server, program)
        self.first = None
        self.second = None
        self.bar = None

    @contextlib.contextmanager
    def other_environment(self):
        """The display's environment with another HOME, and a runtime directory of its own: a
        lock file would live elsewhere, so only the display can tell that a bar runs."""
        with tempfile.TemporaryDirectory(prefix="kv-other-home-") as home:
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            yield dict(self.env, HOME=home), runtime

    def new_bar(self, old_xid):
        """The window of a bar other than the one that was."""
        return wait_until(
            lambda: (lambda bar: bar if bar.xid != old_xid else None)(find_bar(self.screen)),
            "the new bar's window",
        )

    def expect_one_bar(self):
        bars = [w.xid for w in self.screen.named(BAR_NAME) if w.width == SCREEN_WIDTH]
        expect_equal(bars, [self.bar.xid], "bar windows on the display")

    def wait_running_box(self):
        wait_until(lambda: message_box(self.screen, self.bar.xid), "the already-running box")

    def answer_running_box(self, process, what):
        """The box of a start that found a bar running, over that bar, answered with Return;
        the start then ends with 0 and the box goes."""
        self.wait_running_box()
        self.screen.key("Return")
        expect_equal(wait_exit(process, 10), 0, f"exit status of {what}")
        wait_until(lambda: message_box(self.screen, self.bar.xid) is None, "the box to close")


def run_instance_steps(args, make_steps):
    """Runs the steps that `make_steps(session)` gives on a display of their own, with another
    client's window on it, so that no bar is the session's first client."""
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, other_client=True)
        return run_steps(make_steps(session))
