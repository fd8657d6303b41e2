#!/usr/bin/env python3
"""The menus from the keyboard under openbox, as on any menu bar: the grabbed hotkey opens "K!"
while another program's window has the focus, Left and Right go from title to title, Escape
closes, Down and Return choose, Right onto a title highlights its popup's first item so that
Return starts it, and so does a title's Alt letter, Right opens a submenu beside its row and Escape closes that alone; the bar keeps the keyboard after a menu, so F10 and a title's Alt letter open menus; the pointer moved onto another title opens that title's popup; a click
on an empty part of the bar leaves the focus where it was; the hotkey follows KELVANTO_MENU_KEY."""

import contextlib
import os
import signal
import subprocess
import sys

import screenshot
from bar_driver import COMMAND_ROWS, command_row
from bar_program import read_log, read_marker, wait_exit, write_marker_program
from bar_setup import BarSteps, attach_driver, enter_session
from screen import wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import StoreImage, dos_path, read_flag
from x_session import SCREEN_WIDTH, XMessage, require_tools

OTHER_NAME = "other"
HELP_NAME = "Kelvanto! Help"
# Title, its entries; the first entry of the first menu records that it was started.
MENUS = [("&Games", ["Patience", "Mines"]), ("Tools", ["Editor", "Shell", "Clock"])]
CHANGED_HOTKEY = ("Ctrl+Shift+F5", "ctrl+shift+F5")


class OtherWindow(XMessage):
    """Another program's window, which ends when Return reaches it (its default button)."""

    def __init__(self, env):
        super().__init__(env, "-title", OTHER_NAME, "-geometry", "+300+300", "-default", "okay",
                         "another program")


class Keyboard(BarSteps):
    def __init__(self, args, test_dir, server, program, other):
        super().__init__(args, server, program)
        self.other = other
        self.other_xid = None
        self.plain_row = None
        self.marker = os.path.join(test_dir.subdir("markers"), "patience")
        marker_program = os.path.join(test_dir.subdir("tools"), "patience.sh")
        write_marker_program(marker_program, self.marker)
        store = StoreImage()
        for title, entries in MENUS:
            menu = store.add_menu(title)
            for entry in entries:
                first = (title, entry) == (MENUS[0][0], MENUS[0][1][0])
                command = dos_path(marker_program) if first else "C:\\bin\\true"
                store.add_item(menu, entry, command, "")
        store.write(program.store)

    def steps(self):
        return [
            ("the bar starts beside another program's window", self.bar_shown),
            ("the other window has the focus", self.focus_to_other),
            ("Alt+F1 opens K! over the other window's focus", self.hotkey_opens),
            ("Right and Left go from title to title, round the ends", self.left_right),
            ("Escape closes the menu", self.escape_closes),
            ("Right onto a title highlights its first item; Return starts it", self.right_return),
            ("Alt+G highlights &Games' first item too; Return starts it", self.letter_return),
            ("the bar kept the keyboard: F10 opens K!, Alt+G opens &Games", self.bar_keys),
            ("Down and Return choose HELP!, which opens its window", self.choose_help),
            ("Down and Return on Stay On Top check and uncheck it", self.choose_stay_on_top),
            ("Right on Exit opens its submenu beside it, Escape closes that alone", self.submenu),
            ("the pointer onto another title opens that title's popup", self.pointer_switches),
            ("a click on an empty part of the bar keeps the focus elsewhere", self.empty_click),
            ("KELVANTO_MENU_KEY names another hotkey", self.changed_hotkey),
        ]

    def start_bar(self, env):
        self.process = self.program.start(env)
        titles = [title for title, _ in MENUS]
        self.driver = attach_driver(self.screen, self.args.title_extents, titles)
        self.driver.calibrate()

    def bar_shown(self):
        other = wait_until(lambda: self.screen.named(OTHER_NAME), "the other window",
                           timeout=30)
        self.other_xid = other[0].xid
        self.start_bar(self.env)

    def focus_to_other(self):
        other = self.screen.window(self.other_xid)
        self.screen.click(other.x + other.width // 2, other.y + 10)
        wait_until(self.other_focused, "the other window to have the focus")

    def other_focused(self):
        return self.screen.active_window() == self.other_xid == self.screen.focus()

    def open_popup(self, title):
        """The one popup open, which must be `title`'s: at its title and with its rows."""
        extent = self.driver.extents[title]
        rows = len(COMMAND_ROWS) if title == "K!" else len(dict(MENUS)[title])

        def open_at_title():
            popups = self.driver.popups()
            if len(popups) != 1 or popups[0].x != extent.left:
                return None
            return popups[0] if self.driver.row_count(popups[0]) == rows else None

        popup = wait_until(open_at_title, f"the popup of {title!r}")
        # Right under the menu line, though the pointer rests on the bar.
        bar = self.driver.bar()
        expect(popup.y <= bar.y + bar.height,
               f"the popup of {title!r} opens at {popup.y}, under the bar's end at "
               f"{bar.y + bar.height}")
        return popup

    def closed(self):
        wait_until(lambda: not self.driver.popups(), "the menus to close")

    def hotkey_opens(self):
        self.screen.key("alt+F1")
        self.open_popup("K!")

    def left_right(self):
        for key, title in [
            ("Right", "&Games"),
            ("Right", "Tools"),
            ("Right", "K!"),
            ("Left", "Tools"),
            ("Left", "&Games"),
        ]:
            self.screen.key(key)
            self.open_popup(title)

    def escape_closes(self):
        self.screen.key("Escape")
        self.closed()

    def first_row(self, popup, name):
        """The middle of the popup's first row, kept as a picture named name."""
        _, middle = self.driver.row_point(popup, 0)
        half = self.driver.row_height // 2
        inset = self.driver.frame // 2 + 2
        shot = screenshot.take(self.env, name)
        return shot.box(popup.x + inset, middle - half + 2, popup.x + popup.width - inset,
                        middle + half - 2)

    def plain_first_row(self):
        """&Games' first row as a click on its title opens it, with no highlight."""
        if self.plain_row is None:
            bar = self.driver.bar()
            self.screen.click(self.driver.extents["&Games"].centre, bar.y + bar.height // 2)
            self.plain_row = self.first_row(self.open_popup("&Games"), "games-opened-by-click")
            self.screen.key("Escape")
            self.closed()
            # Off the titles, so that no title the keys open is under the pointer.
            self.screen.move_pointer(SCREEN_WIDTH // 2, bar.y + bar.height * 8)
        return self.plain_row

    def first_row_highlighted_and_started(self, row, how):
        plain = self.plain_first_row()
        brightness = [sum(pixel) / len(pixel) for pixel in (plain + row)]
        half = len(plain)
        expect(
            sum(brightness[half:]) < 0.8 * sum(brightness[:half]),
            f"the first row of the popup {how} opened is not drawn highlighted",
        )
        self.screen.key("Return")
        self.closed()
        wait_until(lambda: read_marker(self.marker), "the first item's program to start")
        os.remove(self.marker)

    def right_return(self):
        self.plain_first_row()
        self.screen.key("alt+F1")
        self.open_popup("K!")
        self.screen.key("Right")
        stepped = self.first_row(self.open_popup("&Games"), "games-opened-by-right")
        self.first_row_highlighted_and_started(stepped, "Right")

    def letter_return(self):
        wait_until(lambda: self.screen.focus() == self.driver.bar_xid, "the bar to have the focus")
        self.screen.key("alt+g")
        lettered = self.first_row(self.open_popup("&Games"), "games-opened-by-letter")
        self.first_row_highlighted_and_started(lettered, "Alt+G")

    def bar_keys(self):
        wait_until(lambda: self.screen.focus() == self.driver.bar_xid, "the bar to have the focus")
        for key, title in [("F10", "K!"), ("alt+g", "&Games")]:
            self.screen.key(key)
            self.open_popup(title)
            self.screen.key("Escape")
            self.closed()

    def choose_by_keys(self, row):
        self.screen.key("alt+F1")
        self.open_popup("K!")
        for _ in range(row + 1):
            self.screen.key("Down")
        self.screen.key("Return")
        self.closed()

    def icon(self, xid):
        """The window's own icon as xprop shows it: not the window manager's stand-in."""
        return subprocess.run(["xprop", "-id", str(xid), "_NET_WM_ICON"], env=self.env,
                              capture_output=True, text=True, timeout=10).stdout.split("=", 1)[-1]

    def choose_help(self):
        self.choose_by_keys(command_row("HELP!"))
        help_window = wait_until(lambda: self.screen.named(HELP_NAME), "the help window")[0]
        icon = self.icon(help_window.xid)
        expect(icon == self.icon(self.driver.bar_xid),
               f"the help window has the bar's icon, not{icon.splitlines()[0]}")
        subprocess.run(
            [self.args.x_probe, "close", help_window.xid], env=self.env, check=True, timeout=10
        )
        wait_until(lambda: not self.screen.named(HELP_NAME), "the help window to close")

    def check_mark(self):
        """The left end of the open "K!" popup's Stay On Top row, where its check mark goes."""
        popup = self.open_popup("K!")
        _, middle = self.driver.row_point(popup, command_row("Stay On Top"))
        half = self.driver.row_height // 2
        left = popup.x + self.driver.frame // 2
        shot = screenshot.take(self.env, f"stay-on-top-{read_flag(self.program.store, 'fOnTop')}")
        return shot.box(left, middle - half + 1, left + self.driver.font_height, middle + half)

    def choose_stay_on_top(self):
        row = command_row("Stay On Top")
        expect_equal(read_flag(self.program.store, "fOnTop"), 0, "fOnTop before")
        self.screen.key("alt+F1")
        unchecked = self.check_mark()
        self.screen.key("Escape")
        self.closed()
        for stored in (1, 0):
            self.choose_by_keys(row)
            wait_until(
                lambda: read_flag(self.program.store, "fOnTop") == stored, f"fOnTop {stored}"
            )
            self.screen.key("alt+F1")
            mark = self.check_mark()
            self.screen.key("Escape")
            self.closed()
            if stored:
                darkest = min(sum(pixel) for pixel in mark)
                expect(mark != unchecked and darkest < 200, "no check mark on Stay On Top")
            else:
                expect(mark == unchecked, "the check mark stays on Stay On Top")

    def popups_if(self, count):
        popups = self.driver.popups()
        return popups if len(popups) == count else None

    def submenu(self):
        self.screen.key("alt+F1")
        commands = self.open_popup("K!")
        for _ in range(command_row("Exit") + 1):
            self.screen.key("Down")
        self.screen.key("Right")
        popups = wait_until(lambda: self.popups_if(2), "the Exit submenu to open")
        beside = [p for p in popups if p.x >= commands.x + commands.width]
        expect(len(beside) == 1, "the submenu does not open beside the K! popup")
        _, exit_middle = self.driver.row_point(commands, command_row("Exit"))
        expect(
            beside[0].y <= exit_middle < beside[0].y + beside[0].height,
            "the submenu does not start at the Exit row",
        )
        self.screen.key("Escape")
        wait_until(lambda: self.popups_if(1), "the submenu to close alone")
        self.open_popup("K!")
        self.screen.key("Escape")
        self.closed()

    def pointer_switches(self):
        self.screen.key("alt+F1")
        self.open_popup("K!")
        for title in ("Tools", "&Games"):
            bar = self.driver.bar()
            self.screen.move_pointer(self.driver.extents[title].centre, bar.y + bar.height // 2)
            self.open_popup(title)
        self.screen.key("Escape")
        self.closed()

    def empty_click(self):
        self.focus_to_other()
        bar = self.driver.bar()
        self.screen.click(SCREEN_WIDTH - 20, bar.y + bar.height // 2)
        # A move by the window manager after the click: once it is done, so is the click.
        other = self.screen.window(self.other_xid)
        self.screen.move_window(self.other_xid, other.x + 20, other.y)
        wait_until(
            lambda: self.screen.window(self.other_xid).x != other.x, "the other window to move"
        )
        expect(self.other_focused(), "the click on the bar took the focus")
        # And the keys still go to the other window: Return presses its default button.
        self.screen.key("Return")
        wait_until(lambda: self.other.process.poll() is not None, "the other program to end")

    def changed_hotkey(self):
        self.process.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(self.process, 10), 0, "exit status after SIGTERM")
        first_log = read_log(self.process)
        env = dict(self.env)
        env["KELVANTO_MENU_KEY"] = CHANGED_HOTKEY[0]
        self.start_bar(env)
        self.screen.key(CHANGED_HOTKEY[1])
        self.open_popup("K!")
        self.screen.key("Escape")
        self.closed()
        for log in (first_log, read_log(self.process)):
            expect("X error" not in log, f"reported: {log!r}")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "xprop", "import", "openbox")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="openbox")
        other = stack.enter_context(OtherWindow(session.server.env))
        test = Keyboard(args, session.test_dir, session.server, session.program, other)
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
