#!/usr/bin/env python3
"""Every dialog on a 320 x 240 screen under openbox: its frame lies on the screen, and each of its
buttons comes into sight there, inside the screen, while Tab takes the focus round the dialog (a
dialog larger than the screen shows scrolled, the focused control in sight). Buttons that a
dialog enables only after some input get it first. The dialogs are opened from the keyboard."""

import argparse
import subprocess
import sys
import time

import screenshot
from bar_program import BarProgram, TestDir, test_environment
from ink import text_ink
from screen import CheckFailed, Screen, wait_until
from steps import expect, run_steps
from x_session import WindowManager, XServer, require_tools

WIDTH, HEIGHT = 320, 240
# The "K!" popup's rows as Down reaches them from the opened popup (the first Down takes the
# first row).
ROWS = {"Add Item": 1, "Add Menu": 2, "Edit Menu": 3, "Delete Menu": 4, "Setup": 5,
        "Set Startup": 6, "Run Program": 9, "About": 13}
# Each dialog: its caption, what the user types first so that every button is enabled, and its
# buttons. Add Menu comes first: its menu is what Edit Menu and Delete Menu work on.
DIALOGS = [
    ("Add Menu", "Kelvanto! -- ADD MENU", "x", ["Ok", "Cancel"]),
    ("Add Item", "Kelvanto! -- Add Item", "x", ["Ok", "Cancel", "Help", "Browse..."]),
    ("Edit Menu", "Kelvanto! -- EDIT MENU", "y", ["Ok", "Cancel"]),
    ("Delete Menu", "Kelvanto! -- DELETE MENU", "", ["Ok", "Cancel"]),
    ("Setup", "Setup Kelvanto!", "", ["OK", "Cancel", "Help"]),
    ("Set Startup", "Kelvanto! -- SET STARTUP", "true",
     ["<- Add", "<- Delete", "Ok, Save", "Cancel", "Browse"]),
    ("About", "About Kelvanto!", "", ["Ok"]),
    ("Run Program", "Open", "", ["OK", "Cancel"]),
]
# More than the tab stops of any dialog: Tab goes round each once at least.
TAB_PRESSES = 10


class SmallServer(XServer):
    def command(self, write_end):
        line = super().command(write_end)
        line[line.index("-screen") + 2] = f"{WIDTH}x{HEIGHT}x24"
        return line


class SmallScreenSteps:
    def __init__(self, args, env, program):
        self.args = args
        self.env = env
        self.screen = Screen(env)
        self.program = program
        self.inks = {}

    def ink(self, label):
        if label not in self.inks:
            self.inks[label] = text_ink(self.args.text_ink, self.env, label)
        return self.inks[label]

    def start(self):
        self.program.start(self.env)
        wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")
        time.sleep(1.0)

    def open(self, name, caption):
        self.screen.key("alt+F1")
        wait_until(self.screen.unnamed_popups, "K! opened by the key")
        for _ in range(ROWS[name]):
            self.screen.key("Down")
        self.screen.key("Return")
        dialog = wait_until(lambda: self.screen.named(caption), f"the {name} dialog")[0]
        # The window manager frames it and the bar keeps the frame on the screen.
        time.sleep(1.0)
        return self.screen.window(dialog.xid)

    def frame_on_screen(self, dialog):
        frame = self.screen.window(self.screen.frame_of(dialog.xid))
        expect(frame.x >= 0 and frame.y >= 0 and frame.x + frame.width <= WIDTH
               and frame.y + frame.height <= HEIGHT, f"the frame {frame} lies on the screen")

    def visible_part(self, dialog):
        """The dialog's window as far as it lies on the screen: left, top, right, bottom."""
        return (max(0, dialog.x), max(0, dialog.y), min(WIDTH, dialog.x + dialog.width),
                min(HEIGHT, dialog.y + dialog.height))

    def find_labels(self, dialog, labels, seen):
        shot = screenshot.take(self.env)
        box = self.visible_part(dialog)
        for label in labels:
            if label not in seen and self.ink(label).found_at(shot, *box) is not None:
                seen.add(label)

    def select_startup_line(self, dialog):
        """Set Startup enables "<- Delete" once a line of its list is chosen: the line just added
        is clicked where it shows."""
        shot = screenshot.take(self.env)
        at = self.ink("true").found_at(shot, *self.visible_part(dialog))
        # The edit shows the same text above the list: the lower one is the list's line.
        left, top, right, bottom = self.visible_part(dialog)
        lines = []
        while at is not None:
            lines.append(at)
            at = self.ink("true").found_at(shot, left, at[1] + 2, right, bottom)
        expect(len(lines) >= 2, f"the added line in the list, found {lines}")
        self.screen.click(lines[-1][0] + 2, lines[-1][1] + 2)
        time.sleep(0.5)

    def every_button_in_sight(self, name, caption, typed, labels):
        dialog = self.open(name, caption)
        self.frame_on_screen(dialog)
        if typed:
            self.screen.type(typed)
        if name == "Set Startup":
            self.screen.key("Return")
            time.sleep(0.5)
            self.select_startup_line(dialog)
        seen = set()
        for _ in range(TAB_PRESSES):
            self.find_labels(dialog, labels, seen)
            if len(seen) == len(labels):
                break
            self.screen.key("Tab")
            time.sleep(0.3)
        missing = [label for label in labels if label not in seen]
        if missing:
            screenshot.save_png(screenshot.take(self.env), f"small-screen-{name}.png")
        self.screen.key("Escape")
        wait_until(lambda: not self.screen.named(caption), f"the {name} dialog to close")
        expect(not missing, f"{name}: the buttons {missing} never came into sight on the screen")

    def add_menu(self):
        """Add Menu is left with its name: the menu it adds is the next dialogs' to work on."""
        dialog = self.open("Add Menu", "Kelvanto! -- ADD MENU")
        self.frame_on_screen(dialog)
        self.screen.type("x")
        self.screen.key("Return")
        wait_until(lambda: not self.screen.named("Kelvanto! -- ADD MENU"), "Add Menu to close")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--text-ink", required=True)
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "import", "openbox")
    with TestDir() as test_dir, SmallServer(test_environment()) as server:
        home = test_dir.subdir("home")
        with WindowManager(server.env, "openbox", home), \
                BarProgram(test_dir, args.kvmain) as program:
            steps = SmallScreenSteps(args, server.env, program)
            plan = [("the bar starts", steps.start)]
            for name, caption, typed, labels in DIALOGS:
                plan.append((f"{name}: its frame on the screen and every button in sight",
                             lambda n=name, c=caption, t=typed, l=labels:
                             steps.every_button_in_sight(n, c, t, l)))
                if name == "Add Menu":
                    plan.append(("Add Menu adds the menu the next dialogs work on",
                                 steps.add_menu))
            return run_steps(plan)


if __name__ == "__main__":
    sys.exit(main())
