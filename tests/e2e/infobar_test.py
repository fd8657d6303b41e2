#!/usr/bin/env python3
"""The InfoBar on a real display: the strip stands under the bar's menu line inside the bar
window, its gauges are drawn, its clock shows the current minute; a screenshot of the bar with
its gauges is written for people to look at."""

import argparse
import os
import subprocess
import sys
import time

from bar_driver import find_bar
from bar_program import BarProgram, TestDir, test_environment
from screen import Screen, wait_until
from steps import expect, expect_equal, run_steps
from store_image import StoreImage
from x_session import OtherClient, XServer, require_tools

SCREENSHOT = "infobar-bar.png"


def clock_text(moment):
    hour = moment.tm_hour % 12 or 12
    return f"{hour:2d}:{moment.tm_min:02d}{'a' if moment.tm_hour < 12 else 'p'}"


class InfoBarSession:
    def __init__(self, args, test_dir, server, program):
        self.args = args
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        store = StoreImage()
        store.info_bar = 1
        store.write(program.store)
        self.bar = None

    def probe(self, *words):
        result = subprocess.run(
            [self.args.strip_probe, *[str(w) for w in words]],
            env=self.env,
            capture_output=True,
            text=True,
            timeout=30,
        )
        expect(result.returncode == 0, f"the strip probe failed: {result.stderr.strip()}")
        return result.stdout.split()

    def start(self):
        self.program.start(self.env)
        self.bar = find_bar(self.screen)

    def strip_under_the_menu_line(self):
        def drawn():
            top, height, coloured = map(int, self.probe("strip", self.bar.x, self.bar.y,
                                                        self.bar.width))
            return (top, height) if coloured > 0 else None

        top, height = wait_until(drawn, "gauges drawn in the strip")
        bar = self.screen.window(self.bar.xid)
        expect_equal(bar.height, top + height, "the bar window's height (menu line and strip)")
        expect_equal(bar.y, 0, "the bar's place")

    def clock_shows_the_minute(self):
        before = clock_text(time.localtime())
        (index,) = self.probe("clock", self.bar.x, self.bar.y, before,
                              clock_text(time.localtime(time.time() + 60)))
        after = clock_text(time.localtime())
        shown = [before, clock_text(time.localtime(time.time() + 60))][int(index)] \
            if int(index) >= 0 else None
        expect(shown in (before, after), f"the time field shows neither {before!r} nor {after!r}")

    def clock_is_readable(self):
        (ratio,) = self.probe("contrast", self.bar.x, self.bar.y)
        expect(int(ratio) >= 450, f"the time reads {int(ratio) / 100} : 1 against its field")

    def screenshot(self):
        path = os.path.abspath(SCREENSHOT)
        subprocess.run(
            ["import", "-window", "root", "-crop",
             f"{self.bar.width}x{self.bar.height}+{self.bar.x}+{self.bar.y}", path],
            env=self.env,
            check=True,
            timeout=30,
        )
        expect(os.path.getsize(path) > 0, "an empty screenshot")
        print(f"     screenshot: {path}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--strip-probe", required=True)
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "import")
    with TestDir() as test_dir, XServer(test_environment()) as server, \
            OtherClient(server.env) as other, BarProgram(test_dir, args.kvmain) as program:
        OtherClient.wait_shown(Screen(server.env))
        session = InfoBarSession(args, test_dir, server, program)
        return run_steps([
            ("kvmain starts with the InfoBar on", session.start),
            ("the strip stands under the menu line, inside the bar", session.strip_under_the_menu_line),
            ("the clock shows the current minute", session.clock_shows_the_minute),
            ("the time stands out from its field by 4.5 : 1 at least", session.clock_is_readable),
            ("a screenshot of the bar with its gauges", session.screenshot),
        ])


if __name__ == "__main__":
    sys.exit(main())
