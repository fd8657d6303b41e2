#!/usr/bin/env python3
"""The bar's own windows are never hidden, under ten window managers: one table, one row each.

For every window manager: the bar is a dock at the screen's top edge without frame or title;
with Stay On Top off (the default) another window raised over it covers it, and a click on the
bar brings it back to the front; the About box opens viewable, focused, above that window and
above the bar; the bar's hotkey opens "K!". The table is printed at the end, a mark for each
check, and the test fails where a check the window manager lets the bar pass fails."""

import contextlib
import os
import subprocess
import sys
import time

from bar_driver import command_row, find_bar
from bar_program import BarProgram, TestDir, read_log, test_environment
from bar_setup import attach_driver
from screen import CheckFailed, Screen, wait_until
from steps import parse_arguments
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, XMessage, XServer, require_tools, spawn, stop

ABOUT_CAPTION = "About Kelvanto!"
COVER_NAME = "cover"
CHECKS = ("menus open", "dock at top", "covered", "click raises", "about above", "about focused",
          "help over setup", "browser centred", "hotkey")
SETUP_CAPTION = "Setup Kelvanto!"
HELP_CAPTION = "Kelvanto! Help"
BROWSER_CAPTION = "Open"
# How far the browser's middle may lie from the screen's: a frame's title and borders.
CENTRE_SLACK = 40
# Setup's Help button in dialog units of its 222 x 99 template, as a share of the dialog.
SETUP_HELP_BUTTON = ((165 + 25) / 222, (79 + 7) / 99)

# How each window manager is started with none of the user's settings; i3 needs a file, and
# Window Maker's wrapper would run its first-start wizard.
I3_CONFIG = "font pango:monospace 8\nfloating_modifier Mod4\n"
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "fluxbox": ["fluxbox"],
    "icewm": ["icewm"],
    # xfwm4 reads its settings over the session bus.
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"],
    "jwm": ["jwm"],
    "fvwm3": ["fvwm3"],
    "i3": ["i3", "-c", "{home}/i3.conf"],
    "awesome": ["awesome"],
    "blackbox": ["blackbox"],
    "wmaker": ["/usr/libexec/WindowMaker/wmaker", "--no-dock", "--no-clip"],
}
# What the bar cannot change under a window manager: a check it never lets pass. Reported in
# the table as "wm", not as a failure.
WINDOW_MANAGER_LIMITS = {
    # Its default configuration frames a dock (title and border, which the bar pushes off the
    # screen's edge) and reads the Motif hints only when told to.
    "fvwm3": ("dock at top",),
    # Tiled windows never overlap the dock area: nothing covers the bar, nothing is to raise.
    "i3": ("click raises",),
    # A dock stays in its layer below the others; neither ABOVE nor a raise moves it.
    "blackbox": ("click raises",),
    # Its default rules place every new window where it overlaps no other, whatever it asks.
    "awesome": ("browser centred",),
}
# A hotkey check that fails where the bar said on standard error that another program holds the
# key (jwm, fvwm3 and fluxbox bind Alt+F1 themselves) is the window manager's too.
KEY_HELD_LINE = "is held by another program"


class WindowManagerLimit(Exception):
    pass


class WindowManagerProcess:
    def __init__(self, env, name, home):
        self.env = dict(env)
        self.env["HOME"] = home
        self.env.pop("XDG_CONFIG_HOME", None)
        self.name = name
        self.home = home
        self.process = None
        with open(os.path.join(home, "i3.conf"), "w") as conf:
            conf.write(I3_CONFIG)
        os.makedirs(os.path.join(home, ".fluxbox"), exist_ok=True)
        with open(os.path.join(home, ".fluxbox", "overlay"), "w") as overlay:
            overlay.write("background: none\n")

    def __enter__(self):
        command = [part.format(home=self.home) for part in WINDOW_MANAGERS[self.name]]
        self.process = spawn(
            command, self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        screen = Screen(self.env)
        wait_until(lambda: screen._run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
                   and "window id" in screen._run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                   f"{self.name} to manage the display", timeout=20)
        # Some finish their start after announcing themselves.
        time.sleep(1.0)
        return self

    def __exit__(self, *exc):
        stop(self.process)
        return False


class Row:
    def __init__(self, args, env, program, name):
        self.args = args
        self.env = env
        self.screen = Screen(env)
        self.program = program
        self.name = name
        self.marks = {}
        self.notes = []
        self.bar = None
        self.driver = None
        self.cover = None

    def check(self, what, step):
        try:
            step()
            self.marks[what] = "yes"
        except WindowManagerLimit as limit:
            self.marks[what] = "wm"
            self.notes.append(f"{what}: {limit}")
        except CheckFailed as failure:
            self.marks[what] = "NO"
            self.notes.append(f"{what}: {failure}")
        except Exception as error:  # a tool failing under one window manager is a NO there
            self.marks[what] = "NO"
            self.notes.append(f"{what}: {error!r}")

    def run(self):
        process = self.program.start(self.env)
        self.process = process
        try:
            find_bar(self.screen)
            # A window manager that placed the dock elsewhere has it put back within a tick.
            time.sleep(2.0)
            self.bar = find_bar(self.screen)
            self.driver = attach_driver(self.screen, self.args.title_extents, [], self.bar)
            self.check("menus open", self.driver.calibrate)
            self.cover = wait_until(lambda: self.screen.named(COVER_NAME), "the cover")[0]
            self.check("dock at top", self.dock_at_top)
            self.check("covered", self.covered)
            self.check("click raises", self.click_raises)
            self.check("about above", self.about_above)
            self.check("about focused", self.about_focused)
            self.close_about()
            self.check("help over setup", self.help_over_setup)
            self.check("browser centred", self.browser_centred)
            # Last: where the window manager holds the key, its own menu opens.
            self.check("hotkey", self.hotkey)
        finally:
            stop(process)
            log = read_log(process)
            if "X error" in log:
                self.notes.append(f"X errors: {log!r}")

    def dock_at_top(self):
        def placed():
            window = self.screen.window(self.bar.xid)
            frame = self.screen.window(self.screen.frame_of(self.bar.xid))
            # A border of a pixel or two around the client is the window manager's theme; a
            # title or a gap is not.
            return (window.x, window.y, window.width) == (0, 0, SCREEN_WIDTH) and frame is not None \
                and frame.y >= -2 and frame.height - window.height <= 2

        try:
            wait_until(placed, "the bar at the top edge without a frame", timeout=4)
        except CheckFailed:
            window = self.screen.window(self.bar.xid)
            frame = self.screen.window(self.screen.frame_of(self.bar.xid))
            raise CheckFailed(f"bar {window}, frame {frame}")

    def covered(self):
        self.screen.activate(self.cover.xid)
        wait_until(lambda: self.screen.above(self.cover.xid, self.bar.xid), "the cover over the bar",
                   timeout=10)

    def click_raises(self):
        # Right of the titles, on the menu line: an empty part of the bar, under the cover.
        # A click the server takes while the window manager is still busy with the cover can be
        # lost on a loaded machine, so it is repeated until the bar is in front.
        def clicked_and_raised():
            if self.screen.above(self.bar.xid, self.cover.xid):
                return True
            self.screen.click(SCREEN_WIDTH - 40, 5)
            time.sleep(0.5)
            return self.screen.above(self.bar.xid, self.cover.xid)

        wait_until(clicked_and_raised, "the bar in front of the cover", timeout=10)

    def open_about(self):
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("About Kelvanto!"))
        return wait_until(lambda: self.screen.named(ABOUT_CAPTION), "the About box")[0]

    def about_above(self):
        self.screen.activate(self.cover.xid)
        about = self.open_about()
        wait_until(lambda: self.screen.above(about.xid, self.cover.xid)
                   and self.screen.above(about.xid, self.bar.xid),
                   "the About box above the cover and the bar", timeout=10)

    def about_focused(self):
        about = self.screen.named(ABOUT_CAPTION)[0]
        wait_until(lambda: self.screen.focus() == about.xid, "the focus in the About box",
                   timeout=10)

    def close_about(self):
        about = self.screen.named(ABOUT_CAPTION)
        if not about:
            return
        subprocess.run([self.args.x_probe, "close", about[0].xid], env=self.env, timeout=10)
        wait_until(lambda: not self.screen.named(ABOUT_CAPTION), "the About box to close")

    def hotkey(self):
        self.driver.close_menus()
        self.screen.activate(self.cover.xid)
        self.screen.key("alt+F1")
        try:
            wait_until(self.driver.popups, "K! opened by the hotkey", timeout=10)
        except CheckFailed:
            line = [l for l in read_log(self.process).splitlines() if KEY_HELD_LINE in l]
            if line:
                raise WindowManagerLimit(f"the bar said: {line[0]}")
            raise
        self.driver.close_menus()


    def help_over_setup(self):
        self.driver.close_menus()
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Setup Kelvanto!"))
        setup = wait_until(lambda: self.screen.named(SETUP_CAPTION), "the Setup dialog")[0]
        self.screen.click(setup.x + int(setup.width * SETUP_HELP_BUTTON[0]),
                          setup.y + int(setup.height * SETUP_HELP_BUTTON[1]))
        help_window = wait_until(lambda: self.screen.named(HELP_CAPTION), "the help")[0]
        wait_until(lambda: self.screen.above(help_window.xid, setup.xid), "the help above Setup",
                   timeout=10)
        wait_until(lambda: self.screen.focus() == help_window.xid, "the focus in the help",
                   timeout=10)
        self.screen.key("Escape")
        wait_until(lambda: not self.screen.named(HELP_CAPTION), "the help to close")
        expect_setup = self.screen.named(SETUP_CAPTION)
        if not expect_setup:
            raise CheckFailed("Setup closed with the help")
        wait_until(lambda: self.screen.focus() == setup.xid, "the focus back in Setup", timeout=10)
        self.screen.key("Escape")
        wait_until(lambda: not self.screen.named(SETUP_CAPTION), "Setup to close")

    def browser_centred(self):
        """Run Program's file browser stands in the middle of the screen, as the boxes do, not
        where a window manager puts a window that says nowhere (over the bar, at a corner)."""
        self.driver.close_menus()
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Run Program"))
        browser = wait_until(lambda: self.screen.named(BROWSER_CAPTION), "the file browser")[0]
        try:
            def centred():
                window = self.screen.window(browser.xid)
                middle = (window.x + window.width // 2, window.y + window.height // 2)
                return abs(middle[0] - SCREEN_WIDTH // 2) <= CENTRE_SLACK and \
                    abs(middle[1] - SCREEN_HEIGHT // 2) <= CENTRE_SLACK

            try:
                wait_until(centred, "the browser in the middle of the screen", timeout=4)
            except CheckFailed:
                raise CheckFailed(f"browser {self.screen.window(browser.xid)}")
        finally:
            self.screen.key("Escape")
            wait_until(lambda: not self.screen.named(BROWSER_CAPTION), "the browser to close")

def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "xprop", "xfwm4", *[
        command[0] for command in WINDOW_MANAGERS.values()])
    only = os.environ.get("KV_WM_TABLE_ONLY")
    rows = []
    for name in WINDOW_MANAGERS:
        if only and name not in only.split(","):
            continue
        with contextlib.ExitStack() as stack:
            test_dir = stack.enter_context(TestDir())
            server = stack.enter_context(XServer(test_environment()))
            stack.enter_context(WindowManagerProcess(server.env, name, test_dir.subdir("home")))
            program = stack.enter_context(BarProgram(test_dir, args.kvmain))
            stack.enter_context(XMessage(server.env, "-title", COVER_NAME, "-geometry",
                                         "500x400+100+0", COVER_NAME))
            row = Row(args, server.env, program, name)
            row.run()
            rows.append(row)
    failed = False
    print(f"{'':10}" + "".join(f"{c:>16}" for c in CHECKS))
    for row in rows:
        marks = []
        for what in CHECKS:
            mark = row.marks.get(what, "-")
            if mark == "NO" and what in WINDOW_MANAGER_LIMITS.get(row.name, ()):
                mark = "wm"
            elif mark not in ("yes", "wm"):
                failed = True
            marks.append(mark)
        print(f"{row.name:10}" + "".join(f"{m:>16}" for m in marks))
    for row in rows:
        for note in row.notes:
            print(f"{row.name}: {note}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
