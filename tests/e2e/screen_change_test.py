#!/usr/bin/env python3
"""The bar follows RandR: the screen's size changed, a monitor added beside the primary one, the
primary moved to another monitor, a monitor taken away. After each change the bar lies across
the top of the primary monitor within a tick, its strut reserves its height on that monitor
only, and a dialog opens placed on it as on a screen of its own.

Xvfb cannot change its size or gain outputs, so this test runs the X server with its dummy
video driver, which has sixteen outputs that xrandr can switch on and off."""

import contextlib
import os
import re
import subprocess
import sys

from bar_driver import BAR_NAME, BarDriver, Extent, command_row, measure_titles
from bar_program import BarProgram, TestDir, test_environment
from bar_setup import BarSteps
from screen import CheckFailed, Screen, wait_until
from steps import expect_equal, parse_arguments, run_steps
from x_session import (
    SKIP_RETURN_CODE,
    OtherClient,
    XServer,
    require_tools,
    stop,
    window_property,
)

# The bar places itself on the tick after the change settles; some slack for the server.
FOLLOW_TIMEOUT = 4.0
ADD_MENU_CAPTION = "Kelvanto! -- ADD MENU"

XORG_CONF = """Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1024x768" 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync
  Modeline "800x600" 38.25 800 832 912 1024 600 603 607 624 -hsync +vsync
  Modeline "1280x1024" 109.00 1280 1368 1496 1712 1024 1027 1034 1063 -hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 1536
    Modes "1024x768" "800x600" "1280x1024"
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
EndSection
"""


class DummyXServer(XServer):
    """The X server with the dummy driver, on a display it picks itself."""

    def __init__(self, base_env, test_dir):
        super().__init__(base_env)
        self.dir = test_dir.subdir("xorg")
        with open(os.path.join(self.dir, "xorg.conf"), "w") as conf:
            conf.write(XORG_CONF)

    def command(self, write_end):
        return [
            "Xorg",
            "-displayfd",
            str(write_end),
            "-config",
            os.path.join(self.dir, "xorg.conf"),
            "-configdir",
            os.path.join(self.dir, "none"),
            "-logfile",
            os.path.join(self.dir, "log"),
            "-nolisten",
            "tcp",
            "-noreset",
        ]


class ScreenChange(BarSteps):
    def __init__(self, args, server, program):
        super().__init__(args, server, program)
        self.bar = None

    def steps(self):
        return [
            ("the bar lies across the primary monitor", lambda: self.follows(0, 1024)),
            ("the screen made larger", self.larger),
            ("the screen made smaller", self.smaller),
            ("a monitor added left of the primary one", self.monitor_added),
            ("a dialog opens centred on the primary monitor", self.dialog_centred),
            ("at the bottom, the strut reserves the primary monitor's bottom", self.at_bottom),
            ("the added monitor made the primary one", self.primary_moved),
            ("the added monitor taken away", self.monitor_removed),
            ("the bar ran on", self.ran_on),
        ]

    def xrandr(self, *args):
        subprocess.run(["xrandr", *args], env=self.env, check=True, timeout=10)

    def bar_window(self):
        bars = self.screen.named(BAR_NAME)
        wide = [w for w in bars if w.width >= 640]
        return wide[0] if len(wide) == 1 else None

    def follows(self, left, width):
        if self.process is None:
            self.process = self.program.start(self.env)
            self.bar = wait_until(self.bar_window, "the bar window")

        def placed():
            window = self.screen.window(self.bar.xid)
            return window is not None and (window.x, window.y, window.width) == (left, 0, width)

        try:
            wait_until(placed, f"the bar at {left}, 0, {width} wide", timeout=FOLLOW_TIMEOUT)
        except CheckFailed:
            raise CheckFailed(f"the bar is {self.screen.window(self.bar.xid)}")
        window = self.screen.window(self.bar.xid)
        strut = [int(v) for v in window_property(self.env, self.bar.xid,
                                                 "_NET_WM_STRUT_PARTIAL").split(", ")]
        # top, then the top's start and end x: the bar's rows over its own monitor only.
        expect_equal((strut[2], strut[8], strut[9]), (window.height, left, left + width - 1),
                     "the strut's top and its extent")

    def larger(self):
        self.xrandr("--output", "DUMMY0", "--mode", "1280x1024")
        self.follows(0, 1280)

    def smaller(self):
        self.xrandr("--output", "DUMMY0", "--mode", "800x600")
        self.follows(0, 800)

    def monitor_added(self):
        self.xrandr("--output", "DUMMY0", "--mode", "1024x768")
        self.xrandr("--addmode", "DUMMY1", "800x600")
        self.xrandr("--output", "DUMMY1", "--mode", "800x600", "--left-of", "DUMMY0")
        self.xrandr("--output", "DUMMY0", "--primary")
        self.follows(800, 1024)

    def dialog_centred(self):
        font_height, extents = measure_titles(self.args.title_extents, self.env, [])
        bar = self.screen.window(self.bar.xid)
        # The titles start at the bar's left end, on the primary monitor.
        extents = [Extent(e.title, e.left + bar.x, e.right + bar.x) for e in extents]
        self.driver = BarDriver(self.screen, bar, font_height, extents)
        self.driver.calibrate()
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Add Menu"))
        dialog = wait_until(lambda: self.screen.named(ADD_MENU_CAPTION), "the Add Menu dialog")[0]
        # Centred across, a third of the free height above it: on the primary monitor.
        left = 800 + (1024 - dialog.width) // 2
        top = (768 - dialog.height) // 3
        expect_equal((dialog.x, dialog.y), (left, top), "the dialog's place")
        self.screen.key("Escape")
        wait_until(lambda: not self.screen.named(ADD_MENU_CAPTION), "the dialog to close")

    def at_bottom(self):
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Menu At Bottom"))

        def placed():
            window = self.screen.window(self.bar.xid)
            return window.x == 800 and window.y + window.height == 768 and window.width == 1024

        wait_until(placed, "the bar at the primary monitor's bottom", timeout=FOLLOW_TIMEOUT)
        window = self.screen.window(self.bar.xid)
        strut = [int(v) for v in window_property(self.env, self.bar.xid,
                                                 "_NET_WM_STRUT_PARTIAL").split(", ")]
        # bottom, then the bottom's start and end x; nothing at the top.
        expect_equal((strut[2], strut[3], strut[10], strut[11]), (0, window.height, 800, 1823),
                     "the strut")
        popup = self.driver.open_title("K!")
        # The same row, now labelled "Menu At Top".
        self.driver.choose(popup, command_row("Menu At Bottom"))
        self.follows(800, 1024)

    def primary_moved(self):
        self.xrandr("--output", "DUMMY1", "--primary")
        self.follows(0, 800)

    def monitor_removed(self):
        self.xrandr("--output", "DUMMY1", "--off")
        # No primary monitor is left: the first one is the bar's.
        monitors = subprocess.run(["xrandr", "--listmonitors"], env=self.env, text=True,
                                  capture_output=True).stdout
        match = re.search(r"DUMMY0 (\d+)/\d+x\d+/\d+\+(\d+)\+", monitors)
        if match is None:
            raise CheckFailed(f"monitors: {monitors!r}")
        self.follows(int(match.group(2)), int(match.group(1)))

    def ran_on(self):
        expect_equal(self.process.poll(), None, "the bar's exit status")
        stop(self.process)


def main():
    args = parse_arguments()
    require_tools("Xorg", "xrandr", "xdotool", "xwininfo", "xmessage", "xprop")
    if not os.path.exists("/usr/lib/xorg/modules/drivers/dummy_drv.so"):
        require_tools("the X server's dummy driver (xserver-xorg-video-dummy)")
    if os.geteuid() != 0:
        # Not a missing tool: the X server takes a configuration of the test's own from root only.
        print("SKIP: the X server with a configuration of the test's own needs root",
              file=sys.stderr)
        return SKIP_RETURN_CODE
    with contextlib.ExitStack() as stack:
        test_dir = stack.enter_context(TestDir())
        server = stack.enter_context(DummyXServer(test_environment(), test_dir))
        stack.enter_context(OtherClient(server.env))
        OtherClient.wait_shown(Screen(server.env))
        program = stack.enter_context(BarProgram(test_dir, args.kvmain))
        return run_steps(ScreenChange(args, server, program).steps())


if __name__ == "__main__":
    sys.exit(main())
