#!/usr/bin/env python3
"""A gauge too narrow for its text, on a display of 192 DPI: the InfoBar's six gauges share the
screen's width in a font twice the usual size, so the GDI gauge's text ("GDI " and its per
cent) does not fit and is drawn without its label; resting the pointer on that gauge shows its
whole text in a tooltip, while a gauge whose text is drawn whole (D: and E:, which have no
figure here) shows none. The strip and the tooltip are kept as gauge-tooltip.png for people to look at."""

import argparse
import contextlib
import subprocess
import sys
import time

import screenshot
import text_reference
from bar_setup import enter_session
from screen import CheckFailed, Screen, wait_until
from steps import expect, run_steps
from store_image import StoreImage
from x_session import OtherClient, require_tools

BLACK = (0, 0, 0)
GAUGE_COLOURS = {(0, 128, 0), (0, 0, 128), (128, 0, 0), (255, 255, 255)}
# FLTK shows a tooltip after the pointer rests a second.
TOOLTIP_WAIT = 3.0
DPI = 192
TEXT_PIXELS = 14  # the bar font's size at 96 DPI


def family():
    result = subprocess.run(["fc-match", "-f", "%{family[0]}", "sans"], capture_output=True,
                            text=True, timeout=30, check=True)
    return result.stdout.strip()


class GaugeTooltips:
    def __init__(self, args, server, program):
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        store = StoreImage()
        store.info_bar = 1
        store.write(program.store)
        self.bar = None
        self.gauges = []

    def start(self):
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {DPI}\n", text=True, env=self.env,
                       check=True, timeout=30)
        self.program.start(self.env)
        self.bar = wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")[0]

    def shot(self):
        whole = screenshot.take(self.env)
        bar = self.screen.window(self.bar.xid)
        rows = [whole.data[3 * ((bar.y + y) * whole.width + bar.x):
                           3 * ((bar.y + y) * whole.width + bar.x + bar.width)]
                for y in range(bar.height)]
        return bar, screenshot.Shot(bar.width, bar.height, b"".join(rows))

    def find_gauges(self):
        """The gauges: the framed boxes of the strip's lower half that hold gauge colours, left
        to right, each as (left, right, row) in the bar."""

        def framed():
            bar, shot = self.shot()
            row = shot.height - shot.height // 4
            boxes, left = [], None
            for x in range(shot.width):
                if shot.pixel(x, row) == BLACK:
                    if left is not None and x - left > 4 and all(
                            shot.pixel(i, row) in GAUGE_COLOURS or shot.pixel(i, row) != BLACK
                            for i in range(left + 1, x)) and any(
                            shot.pixel(i, row) in GAUGE_COLOURS for i in range(left + 1, x)):
                        boxes.append((left, x, row))
                    left = x
            return boxes if len(boxes) >= 6 else None

        self.gauges = wait_until(framed, "six gauges in the strip")[-6:]

    def tooltip_at(self, gauge):
        left, right, row = gauge
        bar = self.screen.window(self.bar.xid)
        # Into the gauge, then a pixel on, and there it rests.
        self.screen.move_pointer(bar.x + (left + right) // 2 - 1, bar.y + row)
        self.screen.move_pointer(bar.x + (left + right) // 2, bar.y + row)
        deadline = time.monotonic() + TOOLTIP_WAIT
        while time.monotonic() < deadline:
            shown = self.screen.unnamed_popups()
            if shown:
                return shown[0]
            time.sleep(0.1)
        return None

    def away(self):
        self.screen.move_pointer(5, self.screen.window(self.bar.xid).height + 200)
        wait_until(lambda: not self.screen.unnamed_popups(), "the tooltip to go")

    def cut_gauge_shows_its_text(self):
        gdi = self.gauges[0]
        tip = self.tooltip_at(gdi)
        bar, shot = self.shot()
        if tip is None:
            screenshot.save_png(shot, "gauge-tooltip.png")
            raise CheckFailed("no tooltip over the GDI gauge, whose text does not fit")
        whole = screenshot.take(self.env)
        rows = [whole.data[3 * (y * whole.width):3 * (y * whole.width + whole.width)]
                for y in range(0, min(whole.height, tip.y + tip.height + 4))]
        screenshot.save_png(screenshot.Shot(whole.width, len(rows), b"".join(rows)),
                            "gauge-tooltip.png")
        left, right, _ = gdi
        tip_shot = screenshot.Shot(tip.width, tip.height, b"".join(
            whole.data[3 * (y * whole.width + tip.x):3 * (y * whole.width + tip.x + tip.width)]
            for y in range(tip.y, tip.y + tip.height)))
        expect(text_reference.ink(tip_shot), "the tooltip holds no text")
        # The whole text is wider than the gauge that could not hold it, and reads as the text
        # libraries draw it.
        expect(tip.width > right - left, "the tooltip is no wider than the gauge")
        drawn = text_reference.ink(tip_shot)
        figure = next((n for n in range(101) if text_reference.Drawing(
            text_reference.render(f"GDI {n:3d}%", family(), 2 * TEXT_PIXELS)).best_match(drawn)[0]
            >= 0.95), None)
        expect(figure is not None, "the tooltip does not read \"GDI\" with a figure in per cent")
        self.away()

    def whole_gauges_show_none(self):
        for name, gauge in (("D:", self.gauges[4]), ("E:", self.gauges[5])):
            expect(self.tooltip_at(gauge) is None,
                   f"a tooltip over the {name} gauge, whose text is drawn whole")
            self.away()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "import", "convert", "xrdb")
    with contextlib.ExitStack() as stack:
        setup = enter_session(stack, args.kvmain, other_client=True)
        OtherClient.wait_shown(Screen(setup.server.env))
        session = GaugeTooltips(args, setup.server, setup.program)
        return run_steps([
            ("kvmain starts with the InfoBar on at 192 DPI", session.start),
            ("the strip holds its six gauges", session.find_gauges),
            ("the pointer resting on a gauge too narrow for its text shows the whole text",
             session.cut_gauge_shows_its_text),
            ("a gauge whose text is drawn whole shows no tooltip", session.whole_gauges_show_none),
        ])


if __name__ == "__main__":
    sys.exit(main())
