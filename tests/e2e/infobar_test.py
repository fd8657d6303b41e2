#!/usr/bin/env python3
"""The InfoBar on a real display, read from screenshots of the bar: the strip stands framed under
the menu line down to the bar's bottom edge, its gauges are drawn, the time field shows the
minute of the test's own clock, and the time stands out from its field. The last screenshot of
the bar is written as infobar-bar.png for people to look at."""

import contextlib
import socket
import struct
import sys
import time
from collections import Counter

from bar_pictures import PictureSteps, parse_picture_arguments, run_on_display
from screen import CheckFailed, wait_until
from steps import expect, expect_equal
from store_image import StoreImage
from x_session import MAX_CLIENTS

BLACK = (0, 0, 0)
# The gauges' fill: green, or blue once Setup chose it.
GAUGE_COLOURS = {(0, 128, 0), (0, 0, 128)}
WARNING_COLOUR = (128, 0, 0)
# Where the time field is looked for: the left end of the strip, before the first gauge.
TIME_SEARCH_WIDTH = 200
# Clients that connect at once to move the GDI gauge (the first, on the default store's slots)
# by a share of its width that a screenshot tells for sure.
EXTRA_CLIENTS = 48


def clock_text(moment):
    """The time as the strip writes it: a 12-hour clock, blank-padded, with a or p."""
    hour = moment.tm_hour % 12 or 12
    return f"{hour:2d}:{moment.tm_min:02d}{'a' if moment.tm_hour < 12 else 'p'}"


def luminance(rgb):
    """Relative luminance of an sRGB colour."""
    total = 0.0
    for weight, channel in zip((0.2126, 0.7152, 0.0722), rgb):
        c = channel / 255.0
        c = c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
        total += weight * c
    return total


@contextlib.contextmanager
def idle_clients(display, count):
    """Clients of the display that connect and then do nothing (the server counts each one as a
    client in use); they disconnect at the end."""
    path = f"/tmp/.X11-unix/X{display.lstrip(':')}"
    with contextlib.ExitStack() as stack:
        for _ in range(count):
            client = stack.enter_context(socket.socket(socket.AF_UNIX, socket.SOCK_STREAM))
            client.connect(path)
            # Connection setup: little-endian, protocol 11.0, no authorization.
            client.sendall(struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0))
            expect(client.recv(1) == b"\x01", "the server accepted a client")
        yield


class InfoBarSession(PictureSteps):
    picture = "infobar-bar.png"

    def __init__(self, args, server, program):
        super().__init__(args, server, program)
        store = StoreImage()
        store.info_bar = 1
        store.write(program.store)
        self.strip = None  # top and bottom rows of the strip's frame in the bar
        self.time_box = None

    def steps(self):
        return [
            ("kvmain starts with the InfoBar on", self.start),
            ("the strip stands framed under the menu line, inside the bar",
             self.strip_framed_under_the_menu_line),
            ("the gauges are drawn in the strip", self.gauges_drawn),
            ("no gauge is in the warning colour", self.no_false_alarm),
            ("the GDI gauge follows the display's clients", self.gdi_follows_the_clients),
            ("the time field shows the test's own clock", self.time_shows_the_minute),
            ("the time stands out from its field by 4.5 : 1 at least", self.time_reads_well),
        ]

    def start(self):
        self.started = time.monotonic()
        self.start_bar()

    def strip_framed_under_the_menu_line(self):
        """The strip's black frame, found down the bar's left edge: it starts below the menu line
        (the font's height and 6, then 2 more) and is two font heights high (16 dialog units of
        an eighth of the font's height each), ending at the bar's bottom edge."""

        def framed():
            shot = self.bar_shot()
            column = [shot.pixel(0, y) == BLACK for y in range(shot.height)]
            if True not in column:
                return None
            top = column.index(True)
            bottom = len(column) - 1 - column[::-1].index(True)
            across = all(shot.pixel(x, top) == BLACK for x in range(shot.width))
            return (top, bottom, shot) if across and all(column[top:bottom + 1]) else None

        top, bottom, shot = wait_until(framed, "the strip's frame in the bar")
        expect_equal(top, self.font_height + 6 + 2, "the strip's top within the bar")
        expect_equal(bottom - top + 1, 2 * self.font_height, "the strip's height")
        expect_equal(bottom, shot.height - 1, "the strip's last row (the bar's bottom edge)")
        expect(all(shot.pixel(x, bottom) == BLACK for x in range(shot.width)),
               "the strip's frame is open at the bottom")
        expect_equal(self.screen.window(self.bar.xid).y, 0, "the bar's place")
        self.strip = (top, bottom)

    def gauges_drawn(self):
        top, bottom = self.strip

        def coloured():
            shot = self.bar_shot()
            inside = Counter(shot.box(0, top, shot.width, bottom + 1))
            above = Counter(shot.box(0, 0, shot.width, top))
            return (inside, above) if any(inside[c] for c in GAUGE_COLOURS) else None

        inside, above = wait_until(coloured, "gauges drawn in the strip")
        expect(not any(above[c] for c in GAUGE_COLOURS), "gauge colour above the strip")

    def no_false_alarm(self):
        """D: and E: are not mapped here: once sampled, they are gauges without a figure, not
        full disks in the warning colour; nor is any gauge red before its first figure."""
        top, bottom = self.strip
        time.sleep(max(0.0, self.started + 2.5 - time.monotonic()))
        shot = self.bar_shot()
        inside = Counter(shot.box(0, top, shot.width, bottom + 1))
        expect(inside[WARNING_COLOUR] == 0, "the warning colour in a strip of plentiful resources")

    def first_fill(self):
        """The length of the first gauge's fill along its first row, above its text."""
        top, bottom = self.strip
        shot = self.bar_shot()
        for y in range(top, bottom):
            row = [shot.pixel(x, y) in GAUGE_COLOURS for x in range(shot.width)]
            if True in row:
                start = row.index(True)
                return row[start:].index(False) if False in row[start:] else len(row) - start
        return None

    def gdi_follows_the_clients(self):
        """The GDI gauge shows the display's clients against its limit: clients that connect
        shorten its fill within a tick or two, and it grows back once they have gone."""
        before = wait_until(self.first_fill, "the first gauge's fill")
        # Each client is 1/MAX_CLIENTS of the gauge's width; half of that must show.
        width = self.screen.window(self.bar.xid).width
        least = 0.5 * EXTRA_CLIENTS / MAX_CLIENTS * before

        with idle_clients(self.env["DISPLAY"], EXTRA_CLIENTS):
            wait_until(lambda: self.first_fill() <= before - least,
                       f"the GDI gauge to show {EXTRA_CLIENTS} more clients", timeout=4)
        wait_until(lambda: self.first_fill() >= before - 2,
                   "the GDI gauge to show that they have gone", timeout=4)
        expect(width > before, "the first gauge is narrower than the bar")

    def time_shows_the_minute(self):
        """The time field holds the test's own clock text, found as the pixels of that text drawn
        plainly in the bar font; the text of another minute is not there. A minute that turns
        meanwhile is waited out."""
        top, bottom = self.strip
        box = (1, top + 1, TIME_SEARCH_WIDTH, bottom)
        tried = []

        def shown():
            now = time.localtime()
            expected = self.ink(clock_text(now))
            shot = self.bar_shot()
            tried.append((expected.text, shot))
            at = expected.found_at(shot, *box)
            return (expected, at, shot, now) if at is not None else None

        try:
            expected, at, shot, now = wait_until(shown, "the time field to show the clock")
        except CheckFailed:
            text, shot = tried[-1]
            self.keep(shot)
            raise CheckFailed(f"the time field does not show {text!r}")
        other = self.ink(clock_text(time.localtime(time.mktime(now) + 7 * 60)))
        expect(other.found_at(shot, *box) is None,
               f"the text {other.text!r} of another minute was found in the strip as well")
        self.time_box = (at[0], at[1], at[0] + expected.width, at[1] + expected.height)
        self.keep(shot)

    def time_reads_well(self):
        """The time's darkest pixel against the most frequent shade around it: 4.5 : 1 at least."""
        left, top, right, bottom = self.time_box
        shot = self.bar_shot()
        around = shot.box(left - 2, top - 2, right + 2, bottom + 2)
        background = Counter(around).most_common(1)[0][0]
        back = luminance(background)
        darkest = min(luminance(p) for p in around)
        ratio = (back + 0.05) / (darkest + 0.05)
        expect(ratio >= 4.5, f"the time reads {ratio:.2f} : 1 against its field")


def main():
    args = parse_picture_arguments()
    return run_on_display(
        args, lambda session: InfoBarSession(args, session.server, session.program).steps())


if __name__ == "__main__":
    sys.exit(main())
