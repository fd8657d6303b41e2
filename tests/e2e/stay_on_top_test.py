#!/usr/bin/env python3
"""Stay On Top as a user sees it, under openbox and under fluxbox: on, a window moved over the
bar's rows and raised stays behind the bar; turned off from the "K!" popup, the same window
covers it; on again, the bar is back on top at once. The strut keeps the work area below the bar
in both states. "Covers" is read twice: from the stacking of the frames on the root, and from
the pixels of the bar's rows on a picture of the display."""

import contextlib
import subprocess
import sys

import screenshot
from bar_driver import COMMAND_TITLE, command_row, find_bar
from bar_setup import BarSteps, attach_driver, enter_session, stop_without_x_error
from screen import wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import StoreImage, read_flag
from x_session import XMessage, require_tools, root_property

WINDOW_MANAGERS = ("openbox", "fluxbox")
COVER_NAME = "cover"
COVER_COLOUR = (255, 0, 255)
# Where the cover goes over the bar: right of the titles, short of the screen's right end.
COVER_LEFT, COVER_WIDTH, COVER_HEIGHT = 200, 500, 200
# Of the bar's pixels under the cover, the share that must be the cover's when it covers.
COVERED_SHARE = 0.9


class Cover(XMessage):
    """Another program's window in one flat colour, first placed well below the bar."""

    def __init__(self, env):
        geometry = f"{COVER_WIDTH}x{COVER_HEIGHT}+{COVER_LEFT}+300"
        colour = "#{:02x}{:02x}{:02x}".format(*COVER_COLOUR)
        super().__init__(env, "-title", COVER_NAME, "-geometry", geometry, "-bg", colour, "-fg",
                         colour, "-bd", colour, COVER_NAME)


class StayOnTop(BarSteps):
    def __init__(self, args, server, program, wm_name):
        super().__init__(args, server, program)
        self.wm_name = wm_name
        self.cover = None
        self.bar_rows = None
        self.shown_bar = None
        self.shots = 0
        store = StoreImage()
        store.add_menu("Tools")
        store.on_top = 1
        store.write(program.store)

    def steps(self):
        steps = [
            ("the bar starts on top, as stored, beside another window", self.bar_shown),
            ("its strut keeps the work area below it", self.strut_kept),
            ("a window moved over the bar as a user does and raised stays behind it", self.behind),
            ("Stay On Top turned off from the K! popup", lambda: self.toggle(0)),
            ("the window raised over the bar's area covers it", self.covers),
            ("the strut stays while the bar may be covered", self.strut_kept),
            ("Stay On Top turned on again: the bar is above the window at once", self.back_on_top),
            ("the window raised again stays behind the bar", self.behind),
            ("the strut stays on top", self.strut_kept),
            ("no X error was reported", self.no_errors),
        ]
        return [(f"{self.wm_name}: {text}", step) for text, step in steps]

    def picture(self, what):
        self.shots += 1
        return screenshot.take(self.env, f"{self.wm_name}-{self.shots}-{what}")

    def bar_pixels(self, shot):
        """The bar's pixels under where the cover goes."""
        return shot.box(COVER_LEFT + 20, 0, COVER_LEFT + COVER_WIDTH - 20, self.bar_rows)

    def bar_shown(self):
        self.process = self.program.start(self.env)
        bar = find_bar(self.screen)
        self.bar_rows = bar.height
        self.driver = attach_driver(self.screen, self.args.title_extents, ["Tools"], bar)
        self.driver.calibrate()
        self.cover = wait_until(lambda: self.screen.named(COVER_NAME), "the other window")[0]
        expect(self.screen.above(bar.xid, self.cover.xid), "the bar starts below the window")

        def painted():
            # The bar is drawn once its titles are: dark text on the left of a plain row.
            shot = self.picture("bar")
            k_title = self.driver.extents[COMMAND_TITLE]
            text = shot.box(k_title.left, 0, k_title.right, self.bar_rows)
            return shot if min(sum(p) for p in text) < 200 else None

        shot = wait_until(painted, "the bar to be painted")
        self.shown_bar = self.bar_pixels(shot)
        expect(COVER_COLOUR not in self.shown_bar, "the bar shows the cover's colour already")

    def strut_kept(self):
        workarea = root_property(self.env, "_NET_WORKAREA").split(", ")
        expect(len(workarea) >= 4, f"work area {workarea!r}")
        expect_equal(int(workarea[1]), self.bar_rows, "top of the work area")

    def raise_over_bar(self):
        """Moves the cover over the bar's rows as a pager does for the user, its client area from
        the top of the screen, and raises it; returns once the window manager has done both."""
        frame = self.screen.window(self.screen.frame_of(self.cover.xid))
        client = self.screen.window(self.cover.xid)
        decoration = client.y - frame.y
        top = -decoration
        self.move_cover(COVER_LEFT, top)
        self.screen.activate(self.cover.xid)
        # A move after the raise: once it is seen, the window manager has handled the raise.
        self.move_cover(COVER_LEFT + 1, top)
        self.move_cover(COVER_LEFT, top)

    def move_cover(self, left, top):
        box = [left, top, COVER_WIDTH, COVER_HEIGHT]
        subprocess.run(
            [self.args.x_probe, "move", self.cover.xid, *map(str, box)],
            env=self.env,
            check=True,
            timeout=10,
        )

        def moved():
            frame = self.screen.window(self.screen.frame_of(self.cover.xid))
            return frame is not None and (frame.x, frame.y) == (left, top)

        wait_until(moved, f"the window's frame to be moved to {left}, {top}")

    def bar_untouched(self):
        return self.bar_pixels(self.picture("behind")) == self.shown_bar

    def behind(self):
        self.raise_over_bar()
        expect(
            self.screen.above(self.driver.bar_xid, self.cover.xid),
            "the raised window is stacked above the bar",
        )
        wait_until(self.bar_untouched, "the bar's rows to show the bar")

    def covered_share(self):
        pixels = self.bar_pixels(self.picture("covered"))
        return sum(p == COVER_COLOUR for p in pixels) / len(pixels)

    def covers(self):
        self.raise_over_bar()
        expect(
            self.screen.above(self.cover.xid, self.driver.bar_xid),
            "the raised window is stacked below the bar",
        )
        wait_until(lambda: self.covered_share() >= COVERED_SHARE, "the window to cover the bar")

    def toggle(self, stored):
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Stay On Top"))
        wait_until(
            lambda: read_flag(self.program.store, "fOnTop") == stored, f"fOnTop {stored} stored"
        )

    def back_on_top(self):
        self.toggle(1)
        wait_until(
            lambda: self.screen.above(self.driver.bar_xid, self.cover.xid),
            "the bar to be stacked above the window",
        )
        wait_until(self.bar_untouched, "the bar's rows to show the bar")

    def no_errors(self):
        stop_without_x_error(self.process)


def run_under(args, wm_name):
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager=wm_name)
        stack.enter_context(Cover(session.server.env))
        return run_steps(StayOnTop(args, session.server, session.program, wm_name).steps())


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "xprop", "import", *WINDOW_MANAGERS)
    for wm_name in WINDOW_MANAGERS:
        result = run_under(args, wm_name)
        if result != 0:
            return result
    return 0


if __name__ == "__main__":
    sys.exit(main())
