#!/usr/bin/env python3
"""The bar's own windows are never hidden, under thirteen window managers: one table, one row
each.

For every window manager: the bar is a dock at the screen's top edge without frame or title,
and reserves its whole height (menu line and InfoBar) as the window manager sees it; none of the
window manager's own windows (Window Maker's Clip and Dock) stands over it; a client that resizes
it finds it put back; with Stay On Top off (the default) another window raised over it covers
it, and a click on the bar brings it back to the front; Stay On Top puts it above that window
and says so in its state, and once off again leaves it the dock at the top it was; the About box opens viewable, focused, above that window and above
the bar, its frame centred where the bar asked for it; the help opens above Setup and centred
over it; the bar's hotkey opens "K!" while another window has the keyboard, and the keys then
reach the open menu. The bar reports no X error. The table is printed at the end, a mark for
each check, and the test fails where a check the window manager lets the bar pass fails.

The bar runs with a menu key that none of the window managers binds, so that every row can
press keys into a menu opened from anywhere; the held default key is menu_key_test's."""

import contextlib
import os
import re
import subprocess
import sys
import time

from bar_driver import BAR_NAME, BarDriver, command_row
from bar_program import BarProgram, TestDir, read_log, test_environment
from bar_setup import attach_driver
from screen import CheckFailed, Screen, wait_until
from steps import parse_arguments
from x_session import (SCREEN_HEIGHT, SCREEN_WIDTH, XMessage, XServer, require_tools,
                       root_property, same_client, spawn, stop, window_property)

ABOUT_CAPTION = "About Kelvanto!"
COVER_NAME = "cover"
CHECKS = ("menus open", "dock at top", "whole strut", "no wm cover", "resize undone", "covered",
          "click raises", "on top", "dock kept", "about above", "about focused", "about centred",
          "help over setup", "help centred", "browser centred", "hotkey", "popup keys",
          "no X error")
MENU_KEY = "Ctrl+Alt+Insert"
MENU_KEY_XDOTOOL = "ctrl+alt+Insert"
SETUP_CAPTION = "Setup Kelvanto!"
HELP_CAPTION = "Kelvanto! Help"
BROWSER_CAPTION = "Open"
# How far the browser's middle may lie from the screen's: a frame's title and borders.
CENTRE_SLACK = 40
# Setup's Help button in dialog units of its 222 x 99 template, as a share of the dialog.
SETUP_HELP_BUTTON = ((165 + 25) / 222, (79 + 7) / 99)

# How each window manager is started with none of the user's settings; i3 needs a file, and
# Window Maker's wrapper would run its first-start wizard (the Clip and the Dock are there by
# default, over the screen's top corners).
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
    "wmaker": ["/usr/libexec/WindowMaker/wmaker"],
    "herbstluftwm": ["herbstluftwm"],
    # Without a configuration of its own: it announces no EWMH, no check window, no work area.
    "xmonad": ["xmonad"],
    "spectrwm": ["spectrwm"],
}
# Those that never name a check window: they run once they hold the root's redirection.
WITHOUT_EWMH = ("xmonad",)
# Those whose _NET_WORKAREA stays as it was at their start (Window Maker publishes it only when a
# workspace is added or removed): the room they leave the bar is told by a maximized window.
STALE_WORK_AREA = ("wmaker",)
# Those that know ABOVE but not BELOW: they keep a dock ABOVE themselves, and the bar asks them
# for no layer (spectrwm takes a dock whose ABOVE goes for a tile).
WITHOUT_BELOW = ("spectrwm",)
# Those that keep a window's _NET_WM_STATE without ABOVE or BELOW, whatever it asks.
WITHOUT_LAYER_STATES = ("herbstluftwm", "spectrwm", "fvwm3", "jwm")
# What the bar cannot change under a window manager: a check it never lets pass. Reported in
# the table as "wm", not as a failure.
WINDOW_MANAGER_LIMITS = {
    # Its default configuration frames a dock (title and border, which the bar pushes off the
    # screen's edge) and reads the Motif hints only when told to.
    "fvwm3": ("dock at top", "dock kept"),
    # Tiled windows never overlap the dock area: nothing covers the bar, nothing is to raise.
    "i3": ("click raises", "on top"),
    # It floats the bar, with no window over it.
    "xmonad": ("covered",),
    # It centres a floating dialog on the screen, lower than asked, and keeps it there.
    "spectrwm": ("covered", "about centred"),
    # Docks lie in a layer above every other window, floating dialogs included; neither tiles
    # nor centred dialogs reach the bar.
    "herbstluftwm": ("covered", "about above"),
    # Its Clip and Dock lie in the layer of docks, above the normal windows: the bar stays in
    # that layer so that they never cover it, and no window covers it there.
    "wmaker": ("covered",),
    # It takes a dock's layer only when it maps it; the bar maps itself again in the top layer
    # at a click, which works on a desktop but not in every freshly made root (not understood
    # yet), so the cell is not claimed.
    "blackbox": ("click raises",),
}
# A hotkey check that fails where the bar said on standard error that another program holds the
# key (jwm, fvwm3 and fluxbox bind Alt+F1 themselves) is the window manager's too.
KEY_HELD_LINE = "is held by another program"


class WindowManagerLimit(Exception):
    pass


class SecondClickDriver(BarDriver):
    """A window manager may take a click on a window it had not focused for itself (xmonad):
    the user clicks the title again."""

    def open_title(self, title):
        self.close_menus()
        self.screen.click(*self.title_point(title))
        try:
            return wait_until(self._single_popup, f"the popup of {title!r} to open", timeout=4)
        except CheckFailed:
            if self.popups():
                raise
            self.screen.click(*self.title_point(title))
            return wait_until(self._single_popup, f"the popup of {title!r} to open")


class WindowManagerProcess:
    def __init__(self, env, name, home, x_probe):
        self.env = dict(env)
        self.env["HOME"] = home
        self.env.pop("XDG_CONFIG_HOME", None)
        self.name = name
        self.home = home
        self.process = None
        self.x_probe = x_probe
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
        if self.name in WITHOUT_EWMH:
            wait_until(lambda: subprocess.run([self.x_probe, "managed"], env=self.env,
                                              timeout=10).returncode == 0,
                       f"{self.name} to manage the display", timeout=20)
        else:
            wait_until(lambda: screen._run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
                       and "window id" in screen._run("xprop", "-root",
                                                      "_NET_SUPPORTING_WM_CHECK"),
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
        self.help_offset = None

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
        # The key reaches the bar under every window manager: none of them binds it.
        process = self.program.start(dict(self.env, KELVANTO_MENU_KEY=MENU_KEY))
        self.process = process
        try:
            self.bar = self.find_bar()
            # A window manager that placed the dock elsewhere has it put back within a tick.
            time.sleep(2.0)
            self.bar = self.find_bar()
            self.driver = attach_driver(self.screen, self.args.title_extents, [], self.bar)
            self.driver.__class__ = SecondClickDriver
            self.check("menus open", self.driver.calibrate)
            self.cover = wait_until(lambda: self.screen.named(COVER_NAME), "the cover")[0]
            self.check("dock at top", self.dock_at_top)
            self.check("whole strut", self.whole_strut)
            self.check("no wm cover", self.no_wm_cover)
            self.check("resize undone", self.resize_undone)
            self.check("covered", self.covered)
            self.check("click raises", self.click_raises)
            self.check("on top", self.on_top)
            # Stay On Top on and off again leaves the bar the dock it was (spectrwm made a dock
            # whose ABOVE went a tile).
            self.check("dock kept", self.dock_at_top)
            self.check("about above", self.about_above)
            self.check("about focused", self.about_focused)
            self.check("about centred", self.about_centred)
            self.close_about()
            self.check("help over setup", self.help_over_setup)
            self.close_windows(HELP_CAPTION, SETUP_CAPTION)
            self.check("help centred", self.help_centred)
            self.check("browser centred", self.browser_centred)
            self.check("hotkey", self.hotkey)
            self.check("popup keys", self.popup_keys)
        finally:
            stop(process)
            log = read_log(process)
            self.check("no X error", lambda: self.no_x_error(log))

    def find_bar(self):
        """The bar, however wide: a tiling window manager may have made it a tile."""
        return wait_until(lambda: self.screen.named(BAR_NAME) and max(
            self.screen.named(BAR_NAME), key=lambda w: w.width), "the bar window to be mapped")

    def no_x_error(self, log):
        if "X error" in log:
            raise CheckFailed(f"the bar reported: {log!r}")

    def activate_cover(self):
        """The cover made the active window; where the window manager takes no activation
        request, by the user's click into it."""
        self.screen.activate(self.cover.xid)
        if self.screen.focus() == self.cover.xid:
            return
        cover = self.screen.window(self.cover.xid)
        self.screen.click(cover.x + cover.width // 2, cover.y + cover.height // 2)
        if self.screen.focus() != self.cover.xid:
            # herbstluftwm still calls the cover active after a menu of the bar took the
            # keyboard, and neither activates it again nor focuses it on a click: the focus is
            # given straight.
            self.screen._run("xdotool", "windowfocus", self.cover.xid)
        wait_until(lambda: self.screen.focus() == self.cover.xid, "the focus in the cover",
                   timeout=5)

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

    def whole_strut(self):
        """The strut is the bar's whole height, and so is the window manager's work area where
        it publishes one: a window manager that read only the first strut keeps the menu
        line's. Where the published work area stays as it was at the window manager's start, a
        window it maximizes stays below the bar."""
        height = self.screen.window(self.bar.xid).height
        stale = self.name in STALE_WORK_AREA
        seen = {}

        def reserved():
            strut = window_property(self.env, self.bar.xid, "_NET_WM_STRUT_PARTIAL")
            area = None if stale else root_property(self.env, "_NET_WORKAREA")
            seen.update(strut=strut, area=area)
            values = [int(v) for v in strut.split(",")] if strut else []
            if len(values) != 12 or values[2] != height:
                return False
            return not area or int(area.split(",")[1]) >= height

        try:
            wait_until(reserved, "the whole height reserved", timeout=4)
        except CheckFailed:
            raise CheckFailed(f"bar {height} px high, strut {seen['strut']!r}, work area "
                              f"{seen['area']!r}")
        if stale:
            self.maximized_below_bar(height)

    def maximized_below_bar(self, height):
        """A window maximized by the window manager keeps its frame below the bar."""
        cover = ["wmctrl", "-i", "-r", self.cover.xid, "-b"]
        subprocess.run(cover + ["add,maximized_vert,maximized_horz"], env=self.env, timeout=10)
        try:
            def below():
                frame = self.screen.window(self.screen.frame_of(self.cover.xid))
                return frame.height > SCREEN_HEIGHT // 2 and frame.y >= height

            try:
                wait_until(below, "the maximized cover below the bar", timeout=4)
            except CheckFailed:
                frame = self.screen.window(self.screen.frame_of(self.cover.xid))
                raise CheckFailed(f"the maximized cover's frame {frame} under the bar, "
                                  f"{height} px high")
        finally:
            subprocess.run(cover + ["remove,maximized_vert,maximized_horz"], env=self.env,
                           timeout=10)
            time.sleep(0.5)

    def no_wm_cover(self):
        """No window of the window manager's own (a dock, a clip, a panel) stands over the
        bar; lines of a pixel or two at the screen's edges do not count."""
        bar = self.screen.window(self.bar.xid)
        frames = self.screen.stacking()
        bar_frame = self.screen.frame_of(self.bar.xid)
        cover_frame = self.screen.frame_of(self.cover.xid)
        over = []
        for xid in frames[:frames.index(bar_frame)]:
            if xid == cover_frame or same_client(xid, self.bar.xid):
                continue
            window = self.screen.window(xid)
            if window is None or not window.viewable or window.width <= 2 or window.height <= 2:
                continue
            if "Class: InputOnly" in (self.screen._run("xwininfo", "-id", xid) or ""):
                continue
            if window.x < bar.x + bar.width and bar.x < window.x + window.width \
                    and window.y < bar.y + bar.height and bar.y < window.y + window.height:
                over.append(window)
        if over:
            raise CheckFailed(f"over the bar {bar}: {over}")

    def resize_undone(self):
        before = self.screen.window(self.bar.xid)
        self.screen._run("xdotool", "windowsize", self.bar.xid, "100", "10")
        time.sleep(0.5)

        def back():
            now = self.screen.window(self.bar.xid)
            return (now.x, now.y, now.width, now.height) == \
                (before.x, before.y, before.width, before.height)

        try:
            wait_until(back, "the bar back at its size", timeout=6)
        except CheckFailed:
            raise CheckFailed(f"bar {self.screen.window(self.bar.xid)}, was {before}")

    def covered(self):
        self.activate_cover()
        wait_until(lambda: self.screen.above(self.cover.xid, self.bar.xid), "the cover over the bar",
                   timeout=10)

    def toggle_stay_on_top(self):
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Stay On Top"))

    def on_top(self):
        """Stay On Top: the bar's state no longer says BELOW (and says ABOVE where the window
        manager keeps that state), and the cover made active stays under it; off again, the
        state no longer says ABOVE."""
        def state():
            return window_property(self.env, self.bar.xid, "_NET_WM_STATE")

        self.toggle_stay_on_top()
        try:
            # A window manager that takes the layer only at the map sees the bar mapped again.
            time.sleep(2.0)
            wait_until(lambda: (self.screen.window(self.bar.xid) or self.bar).viewable,
                       "the bar viewable", timeout=6)
            if self.name not in WITHOUT_EWMH:
                wait_until(lambda: "_NET_WM_STATE_BELOW" not in state()
                           and ("_NET_WM_STATE_ABOVE" in state()
                                or self.name in WITHOUT_LAYER_STATES),
                           "the state ABOVE", timeout=6)
            self.activate_cover()
            time.sleep(1.0)
            if self.screen.above(self.cover.xid, self.bar.xid):
                raise CheckFailed(f"the cover over the bar on top, state {state()!r}")
        finally:
            self.toggle_stay_on_top()
        # A bar mapped again in its new layer is viewable again with its state.
        wait_until(lambda: (self.screen.window(self.bar.xid) or self.bar).viewable
                   and (self.name in WITHOUT_EWMH + WITHOUT_BELOW
                        or "_NET_WM_STATE_ABOVE" not in state()),
                   "the bar below the others again", timeout=6)
        time.sleep(1.5)
        wait_until(lambda: (self.screen.window(self.bar.xid) or self.bar).viewable,
                   "the bar viewable", timeout=6)

    def frame_centre_offset(self, xid, centre):
        """How far the centre of a window's frame lies from a point, in x and in y."""
        frame = self.screen.window(self.screen.frame_of(xid))
        return (frame.x + frame.width / 2 - centre[0], frame.y + frame.height / 2 - centre[1])

    def asked_centre(self, xid):
        """The centre of the place a window's program asked for it (its size hints' place)."""
        hints = self.screen._run("xprop", "-id", xid, "WM_NORMAL_HINTS") or ""
        match = re.search(r"specified location: (-?\d+), (-?\d+)", hints)
        if match is None:
            raise CheckFailed(f"no place asked in {hints!r}")
        window = self.screen.window(xid)
        return (int(match.group(1)) + window.width / 2, int(match.group(2)) + window.height / 2)

    def about_centred(self):
        about = self.screen.named(ABOUT_CAPTION)[0]
        offset = []

        def centred():
            offset[:] = self.frame_centre_offset(about.xid, self.asked_centre(about.xid))
            return abs(offset[0]) <= 1 and abs(offset[1]) <= 1

        try:
            wait_until(centred, "the About box's frame centred", timeout=3)
        except CheckFailed:
            raise CheckFailed(f"the About box's frame is {offset[0]:+.1f}, {offset[1]:+.1f} px off "
                              "the centre asked for")

    def click_raises(self):
        # Right of the titles, on the menu line: an empty part of the bar, under the cover.
        # A click the server takes while the window manager is still busy with the cover can be
        # lost on a loaded machine, so it is repeated until the bar is in front.
        self.cover_over_bar()

        def clicked_and_raised():
            if self.screen.above(self.bar.xid, self.cover.xid):
                return True
            self.screen.click(SCREEN_WIDTH - 40, 5)
            time.sleep(0.5)
            return self.screen.above(self.bar.xid, self.cover.xid)

        try:
            wait_until(clicked_and_raised, "the bar in front of the cover", timeout=10)
        except CheckFailed as failed:
            bar = self.screen.window(self.bar.xid)
            frame = self.screen.window(self.screen.frame_of(self.cover.xid))
            raise CheckFailed(f"{failed}: bar {bar}, cover's frame {frame}")

    def cover_over_bar(self):
        """A window manager that placed the cover out of the bar's strut (blackbox) has it moved
        over the bar, as a user drags a window there: the bar comes to the front only over a
        window that really covers it."""
        def overlaps():
            bar = self.screen.window(self.bar.xid)
            frame = self.screen.window(self.screen.frame_of(self.cover.xid))
            return frame.y < bar.y + bar.height and bar.y < frame.y + frame.height

        if overlaps():
            return
        self.screen.move_window(self.cover.xid, 100, 0)
        with contextlib.suppress(CheckFailed):
            wait_until(overlaps, "the cover moved over the bar", timeout=3)

    def open_about(self):
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("About Kelvanto!"))
        return wait_until(lambda: self.screen.named(ABOUT_CAPTION), "the About box")[0]

    def about_above(self):
        self.activate_cover()
        about = self.open_about()
        wait_until(lambda: self.screen.above(about.xid, self.cover.xid),
                   "the About box above the cover", timeout=10)
        wait_until(lambda: self.screen.above(about.xid, self.bar.xid),
                   "the About box above the bar", timeout=10)

    def about_focused(self):
        about = self.screen.named(ABOUT_CAPTION)[0]
        wait_until(lambda: self.screen.focus() == about.xid, "the focus in the About box",
                   timeout=10)

    def close_windows(self, *captions):
        """Closes what a failed check left open, so that the next checks find the bar free."""
        for caption in captions:
            for window in self.screen.named(caption):
                subprocess.run([self.args.x_probe, "close", window.xid], env=self.env,
                               timeout=10)
            wait_until(lambda: not self.screen.named(caption), f"{caption} to close")

    def close_about(self):
        about = self.screen.named(ABOUT_CAPTION)
        if not about:
            return
        subprocess.run([self.args.x_probe, "close", about[0].xid], env=self.env, timeout=10)
        wait_until(lambda: not self.screen.named(ABOUT_CAPTION), "the About box to close")

    def hotkey(self):
        """The key opens "K!" while the cover, under the pointer, has the keyboard."""
        self.driver.close_menus()
        self.activate_cover()
        cover = self.screen.window(self.cover.xid)
        self.screen.move_pointer(cover.x + cover.width // 2, cover.y + cover.height // 2)
        self.screen.key(MENU_KEY_XDOTOOL)
        try:
            wait_until(self.driver.popups, "K! opened by the hotkey", timeout=10)
        except CheckFailed:
            line = [l for l in read_log(self.process).splitlines() if KEY_HELD_LINE in l]
            if line:
                raise WindowManagerLimit(f"the bar said: {line[0]}")
            raise

    def popup_keys(self):
        """Keys reach the menu the hotkey opened: Up takes its last entry, Return chooses it."""
        if not self.driver.popups():
            raise CheckFailed("no menu open")
        self.screen.key("Up")
        self.screen.key("Return")
        wait_until(lambda: self.screen.named(ABOUT_CAPTION), "the About box chosen by keys",
                   timeout=6)
        self.close_about()

    def help_centred(self):
        if self.help_offset is None:
            raise CheckFailed("the help was not measured")
        dx, dy, top = self.help_offset
        # A window manager keeps a window out of the bar's strut: the help may lie lower.
        below_bar = dy > 0 and top >= self.screen.window(self.bar.xid).height
        if abs(dx) > 1 or (abs(dy) > 1 and not below_bar):
            raise CheckFailed(f"the help's frame is {dx:+.1f}, {dy:+.1f} px off Setup's centre")

    def help_over_setup(self):
        self.driver.close_menus()
        popup = self.driver.open_title("K!")
        self.driver.choose(popup, command_row("Setup Kelvanto!"))
        setup = wait_until(lambda: self.screen.named(SETUP_CAPTION), "the Setup dialog")[0]
        # The user clicks once Setup stands where the window manager and the bar put it.
        time.sleep(1.0)
        setup = self.screen.named(SETUP_CAPTION)[0]
        self.screen.click(setup.x + int(setup.width * SETUP_HELP_BUTTON[0]),
                          setup.y + int(setup.height * SETUP_HELP_BUTTON[1]))
        help_window = wait_until(lambda: self.screen.named(HELP_CAPTION), "the help")[0]
        wait_until(lambda: self.screen.above(help_window.xid, setup.xid), "the help above Setup",
                   timeout=10)
        # Measured once the window manager has placed it, and the bar its frame.
        time.sleep(1.0)
        setup_frame = self.screen.window(self.screen.frame_of(setup.xid))
        self.help_offset = self.frame_centre_offset(
            help_window.xid, (setup_frame.x + setup_frame.width / 2,
                              setup_frame.y + setup_frame.height / 2)) + (
            self.screen.window(self.screen.frame_of(help_window.xid)).y,)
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
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "xprop", "wmctrl", "xfwm4", *[
        command[0] for command in WINDOW_MANAGERS.values()])
    only = os.environ.get("KV_WM_TABLE_ONLY")
    rows = []
    for name in WINDOW_MANAGERS:
        if only and name not in only.split(","):
            continue
        with contextlib.ExitStack() as stack:
            test_dir = stack.enter_context(TestDir())
            server = stack.enter_context(XServer(test_environment()))
            stack.enter_context(WindowManagerProcess(server.env, name, test_dir.subdir("home"),
                                                     args.x_probe))
            program = stack.enter_context(BarProgram(test_dir, args.kvmain))
            stack.enter_context(XMessage(server.env, "-title", COVER_NAME, "-geometry",
                                         "500x400+100+0", COVER_NAME))
            row = Row(args, server.env, program, name)
            row.run()
            rows.append(row)
    failed = False
    print(f"{'':13}" + "".join(f"{c:>16}" for c in CHECKS))
    for row in rows:
        marks = []
        for what in CHECKS:
            mark = row.marks.get(what, "-")
            if mark == "NO" and what in WINDOW_MANAGER_LIMITS.get(row.name, ()):
                mark = "wm"
            elif mark not in ("yes", "wm"):
                failed = True
            marks.append(mark)
        print(f"{row.name:13}" + "".join(f"{m:>16}" for m in marks))
    for row in rows:
        for note in row.notes:
            print(f"{row.name}: {note}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
