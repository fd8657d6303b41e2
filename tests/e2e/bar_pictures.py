"""What the tests that read the bar from screenshots share: their arguments, a display with
another client's window on it, the bar started and its titles measured in its font, a piece of
the screen cut out as a picture of its own, the ink of a text, and the last picture kept for
people to look at."""

import argparse
import contextlib

import screenshot
from bar_driver import find_bar, measure_titles
from bar_setup import BarSteps, enter_session
from ink import text_ink
from screen import Screen
from steps import run_steps
from x_session import OtherClient, require_tools


def parse_picture_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--title-extents", required=True)
    parser.add_argument("--text-ink", required=True)
    return parser.parse_args()


class PictureSteps(BarSteps):
    """The steps of a test that reads screenshots; `picture` names the PNG it keeps."""

    picture = None

    def __init__(self, args, server, program):
        super().__init__(args, server, program)
        self.bar = None
        self.font_height = None
        self.extents = None

    def start_bar(self, titles=()):
        """Starts the bar, finds it, and measures "K!" and `titles` in its font."""
        self.process = self.program.start(self.env)
        self.bar = find_bar(self.screen)
        self.font_height, self.extents = measure_titles(self.args.title_extents, self.env, titles)

    def shot(self, left=0, top=0, right=None, bottom=None):
        """The screen's pixels in the box (to the screen's edges where not given)."""
        whole = screenshot.take(self.env)
        right = whole.width if right is None else right
        bottom = whole.height if bottom is None else bottom
        rows = [whole.data[3 * (y * whole.width + left):3 * (y * whole.width + right)]
                for y in range(top, bottom)]
        return screenshot.Shot(right - left, bottom - top, b"".join(rows))

    def bar_shot(self):
        """The bar's pixels now."""
        bar = self.screen.window(self.bar.xid)
        return self.shot(bar.x, bar.y, bar.x + bar.width, bar.y + bar.height)

    def ink(self, text, face=None):
        return text_ink(self.args.text_ink, self.env, text, face)

    def keep(self, shot):
        screenshot.save_png(shot, self.picture)


def run_on_display(args, make_steps, tools=(), env=None):
    """Runs the steps that `make_steps(session)` gives on a display of their own, with another
    client's window shown on it first."""
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "import", "convert", *tools)
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, other_client=True, env=env)
        OtherClient.wait_shown(Screen(session.server.env))
        return run_steps(make_steps(session))
