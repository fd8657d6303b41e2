#!/usr/bin/env python3
"""The bar is always there: started in the same moment as the window manager, with no other
client on the display, it is mapped and taken on; unmapped by another client or minimised by
the window manager, it is back within a tick or two; covered by another window (Stay On Top
off), a second start brings it to the front, and the second start still ends after its box."""

import contextlib
import subprocess
import sys
import time

from bar_driver import BAR_NAME, message_box
from bar_program import wait_exit
from bar_setup import enter_session
from screen import Screen, wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from x_session import SCREEN_WIDTH, WindowManager, XMessage, require_tools, taken_on

# The bar re-shows itself on its one-second tick; two ticks and some slack.
BACK_TIMEOUT = 4.0
TICKS_TO_SETTLE = 2.5
COVER_NAME = "cover"


class Presence:
    def __init__(self, server, program, test_dir):
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        self.test_dir = test_dir
        self.wm = None
        self.bar = None
        self.cover = None

    def steps(self):
        return [
            ("started with the window manager, alone, the bar is mapped", self.started_with_wm),
            ("unmapped by another client, it is back at once", self.unmapped_comes_back),
            ("its frame unmapped by another client, it is back at once", self.frame_unmapped),
            ("minimised by the window manager, it is back at once", self.minimised_comes_back),
            ("the window manager restarted, the bar is there", self.wm_restarted),
            ("covered by another window, a second start brings it to the front", self.recalled),
            ("the second start ends after its box", self.second_ends),
            ("with no window manager, unmapped by another client, it is back", self.bare_unmap),
        ]

    def bar_window(self):
        bars = [w for w in self.screen.named(BAR_NAME) if w.width == SCREEN_WIDTH]
        return bars[0] if bars else None

    def viewable(self):
        window = self.screen.window(self.bar.xid)
        return window is not None and window.viewable and taken_on(self.env, self.bar.xid)

    def started_with_wm(self):
        # No other client yet: the session's first program, beside its window manager.
        self.program.start(self.env)
        self.wm = WindowManager(self.env, "openbox", self.test_dir.subdir("home"))
        self.wm.process = None
        self.wm.start()
        self.bar = wait_until(self.bar_window, "the bar to be mapped")
        wait_until(self.viewable, "the window manager to show the bar", timeout=BACK_TIMEOUT)

    def unmapped_comes_back(self):
        subprocess.run(["xdotool", "windowunmap", self.bar.xid], env=self.env, check=True)
        wait_until(lambda: not self.viewable(), "the bar to be unmapped", timeout=2)
        wait_until(self.viewable, "the bar to be back", timeout=BACK_TIMEOUT)

    def frame_unmapped(self):
        # Mapped inside a frame that is not: only the frame's own events tell the bar, once its
        # ticks have seen it settled in that frame.
        time.sleep(TICKS_TO_SETTLE)
        frame = self.screen.frame_of(self.bar.xid)
        expect(frame not in (None, self.bar.xid), "the window manager framed the bar")
        subprocess.run(["xdotool", "windowunmap", frame], env=self.env, check=True)
        wait_until(lambda: not self.viewable(), "the bar to be hidden", timeout=2)
        wait_until(self.viewable, "the bar to be back", timeout=BACK_TIMEOUT)

    def minimised_comes_back(self):
        subprocess.run(["xdotool", "windowminimize", self.bar.xid], env=self.env, check=True)
        wait_until(self.viewable, "the bar to be back", timeout=BACK_TIMEOUT)

    def wm_restarted(self):
        self.wm.kill()
        self.wm.start()
        wait_until(self.viewable, "the bar to be shown again", timeout=BACK_TIMEOUT)

    def recalled(self):
        stack = contextlib.ExitStack()
        self.cover = stack.enter_context(
            XMessage(self.env, "-title", COVER_NAME, "-geometry", "600x200+100+0", COVER_NAME)
        )
        self.cover_stack = stack
        window = wait_until(lambda: self.screen.named(COVER_NAME), "the cover")[0]
        self.screen.activate(window.xid)
        wait_until(lambda: self.screen.above(window.xid, self.bar.xid), "the cover over the bar")
        self.second = self.program.start(self.env)
        wait_until(
            lambda: self.screen.above(self.bar.xid, window.xid),
            "the bar in front of the cover",
            timeout=BACK_TIMEOUT,
        )

    def second_ends(self):
        box = wait_until(lambda: message_box(self.screen, self.bar.xid), "the already-running box")
        self.screen.activate(box.xid)
        self.screen.key("Return")
        expect_equal(wait_exit(self.second, 10), 0, "exit status of the second copy")
        expect(self.viewable(), "the bar is gone")
        self.cover_stack.close()
        self.wm.kill()

    def bare_unmap(self):
        def mapped():
            window = self.screen.window(self.bar.xid)
            return window is not None and window.viewable

        wait_until(mapped, "the bar to stay after its window manager")
        subprocess.run(["xdotool", "windowunmap", self.bar.xid], env=self.env, check=True)
        wait_until(lambda: not mapped(), "the bar to be unmapped", timeout=2)
        wait_until(mapped, "the bar to be back", timeout=BACK_TIMEOUT)


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "xprop", "openbox")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain)
        return run_steps(Presence(session.server, session.program, session.test_dir).steps())


if __name__ == "__main__":
    sys.exit(main())
