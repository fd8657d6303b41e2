#!/usr/bin/env python3
"""Every dialog of the bar with the keyboard alone, under openbox: Add Menu (Tab to Cancel and
Return first, then Return), Edit Menu and Delete Menu on the second menu chosen with Down, Add
Item with its menu chosen from the list and its placing box, Run Program's modal file browser,
Set Startup adding a line and deleting it again, Setup with its two lists, and About, also
minimized from its title bar and brought back by a click on the bar, and a menu name with a
letter made with the compose key. The store is read with kvdump after every step; a dialog that
stays open or a box that was not expected fails the step."""

import argparse
import contextlib
import os
import subprocess
import sys
import time

import screenshot
from bar_driver import command_row
from bar_setup import BarSteps, enter_session, read_store
from screen import CheckFailed, wait_until
from steps import expect_equal, run_steps
from store_image import StoreImage
from x_session import require_tools

MENUS = [("Tools", ["Editor"]), ("Games", ["Chess"]), ("Office", [])]
PROGRAM = "C:\\bin\\true"


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True, help="the kvmain program to copy and run")
    parser.add_argument("--kvdump", required=True, help="the store listing tool")
    parser.add_argument("--xdnd-drop", required=True, help="the helper that drops files")
    return parser.parse_known_args()[0]


class Journey(BarSteps):
    def __init__(self, args, server, program):
        super().__init__(args, server, program)
        store = StoreImage()
        for title, entries in MENUS:
            menu = store.add_menu(title)
            for entry in entries:
                store.add_item(menu, entry, PROGRAM, "")
        store.write(program.store)

    def steps(self):
        return [
            ("the bar starts", self.bar_shown),
            ("Add Menu: Tab to Cancel and Return add nothing", self.add_menu_cancelled),
            ("Add Menu: a name and Return add the menu", self.add_menu),
            ("Edit Menu: the second menu chosen with Down is renamed", self.edit_menu),
            ("Delete Menu: the second menu chosen with Down goes", self.delete_menu),
            ("Add Item: the menu chosen with End, the box answered with Return", self.add_item),
            ("Add Item: the placing box answered with Tab and Return adds nothing",
             self.add_item_refused),
            ("Run Program: its file browser is modal: the bar opens no menu and takes no drop",
             self.browse_modal),
            ("Run Program: the browser's folders entered from its list with Home, End and Return",
             self.browse_folders),
            ("Set Startup: a line typed and added, saved with Tab and Return", self.startup_add),
            ("Set Startup: the line reached with Up and Down, deleted and saved",
             self.startup_delete),
            ("Setup: the type list moved with End, the window list with Down, OK by Return",
             self.setup),
            ("About: minimized from its title bar, a click on the bar brings it back",
             self.about_minimized),
            ("About: opened and closed with Return", self.about),
            ("Add Menu: a letter made with the compose key", self.add_menu_composed),
            ("Delete Menu: long titles that differ at their end, dropped as wide as they are",
             self.delete_menu_long_titles),
        ]

    # ---- the store and the screen ----

    def store(self):
        return read_store(self.args.kvdump, self.program.store)

    def menus(self):
        """The stored menus as "Title[item|item]", in slot order."""
        dump = self.store()
        shown = []
        for menu in sorted(dump["menus"], key=lambda m: m["slot"]):
            if not menu["bInUse"]:
                continue
            items = [i["szName"] for i in dump["items"] if i["bMenu"] == menu["slot"] and i["bInUse"]]
            shown.append(f"{menu['szName']}[{'|'.join(items)}]")
        return shown

    def expect_menus(self, expected, what):
        try:
            wait_until(lambda: self.menus() == expected, what)
        except CheckFailed:
            expect_equal(self.menus(), expected, what)

    def bar_shown(self):
        self.process = self.program.start(self.env)
        self.bar_xid = wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")[0].xid

    def boxes(self):
        """Message boxes on the screen: windows with the bar's caption that are not the bar."""
        return [w for w in self.screen.named("Kelvanto!") if w.xid != self.bar_xid]

    def box(self):
        window = wait_until(self.boxes, "a message box")[0]
        wait_until(lambda: self.screen.focus() == window.xid, "the box to have the focus")
        return window

    def command(self, name, dialog):
        """Opens a "K!" command with the hotkey and Down; the dialog it opens, with the focus."""
        self.screen.key("alt+F1")
        wait_until(self.screen.unnamed_popups, "the K! popup")
        for _ in range(command_row(name) + 1):
            self.screen.key("Down")
        self.screen.key("Return")
        return self.focused(dialog)

    def focused(self, name):
        window = wait_until(lambda: self.screen.named(name), f"the window {name!r}")[0]
        wait_until(lambda: self.screen.focus() == window.xid, f"{name!r} to have the focus")
        return window

    def keys(self, *names):
        for name in names:
            self.screen.key(name)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.env, check=True,
                       timeout=30)

    def closed(self, name):
        wait_until(lambda: not self.screen.named(name), f"{name!r} to close")

    # ---- the steps ----

    def add_menu_cancelled(self):
        before = self.store()
        self.command("Add Menu", "Kelvanto! -- ADD MENU")
        self.type("Music")
        self.keys("Tab", "Tab", "Return")
        self.closed("Kelvanto! -- ADD MENU")
        expect_equal(self.store()["menus"], before["menus"], "the menus after Cancel")

    def add_menu(self):
        self.command("Add Menu", "Kelvanto! -- ADD MENU")
        self.type("Music")
        self.keys("Return")
        self.closed("Kelvanto! -- ADD MENU")
        self.expect_menus(["Tools[Editor]", "Games[Chess]", "Office[]", "Music[]"], "Music added")

    def edit_menu(self):
        self.command("Edit Menu", "Kelvanto! -- EDIT MENU")
        self.type("Play")
        self.keys("Tab", "Down", "Return")
        self.closed("Kelvanto! -- EDIT MENU")
        self.expect_menus(["Tools[Editor]", "Play[Chess]", "Office[]", "Music[]"], "Games renamed")

    def delete_menu(self):
        self.command("Delete Menu", "Kelvanto! -- DELETE MENU")
        # The list opened shows where Down goes; Return takes the entry, then the dialog's OK.
        self.keys("alt+Down", "Down")
        popup = wait_until(self.screen.unnamed_popups, "the opened list")[0]
        self.short_list_width = popup.width
        time.sleep(0.3)
        shot = screenshot.take(self.env, "delete-menu-list-open")
        # Whole rows: the list's inside is a number of the highlighted row's heights.
        column = [shot.pixel(popup.x + 4, y) for y in range(popup.y, popup.y + popup.height)]
        row = sum(1 for r, g, b in column if b > 100 and r < 60)
        expect_equal(row > 0 and (popup.height - 2) % row == 0, True,
                     f"a list {popup.height} high in rows of {row}")
        self.keys("Return")
        expect_equal(len(self.screen.named("Kelvanto! -- DELETE MENU")), 1,
                     "the dialog stays while its list takes Return")
        self.keys("Return")
        self.closed("Kelvanto! -- DELETE MENU")
        self.expect_menus(["Tools[Editor]", "Office[]", "Music[]"], "Play deleted")

    def add_item(self):
        self.command("Add Item", "Kelvanto! -- Add Item")
        self.type("Calc")
        self.keys("Tab", "End", "Tab")
        self.type(PROGRAM)
        self.keys("Return")
        self.closed("Kelvanto! -- Add Item")
        self.box()
        screenshot.take(self.env, "place-box")
        self.keys("Return")
        wait_until(lambda: not self.boxes(), "the box to close")
        self.expect_menus(["Tools[Editor]", "Office[]", "Music[Calc]"], "Calc placed in Music")

    def add_item_refused(self):
        before = self.menus()
        self.command("Add Item", "Kelvanto! -- Add Item")
        self.type("Clock")
        self.keys("Tab", "Home", "Return")
        self.closed("Kelvanto! -- Add Item")
        self.box()
        self.keys("Tab", "Return")
        wait_until(lambda: not self.boxes(), "the box to close")
        expect_equal(self.menus(), before, "the menus after the box's Cancel")

    def browse_modal(self):
        before = self.store()
        self.command("Run Program", "Open")
        # While the browser is open the bar opens no menu.
        self.keys("alt+F1")
        time.sleep(1.0)
        expect_equal(self.screen.unnamed_popups(), [], "menus opened over the file browser")
        # Nor does it take a drop: on "K!" it would open Set Startup over the browser.
        dropped = subprocess.run(
            [self.args.xdnd_drop, "--timeout", "1000", "8", "8", self.program.path],
            env=self.env, capture_output=True, timeout=30)
        expect_equal(dropped.returncode, 3, "the answer to a drop over the file browser")
        time.sleep(1.0)
        expect_equal(self.screen.named("Kelvanto! -- SET STARTUP"), [],
                     "a drop opened Set Startup over the file browser")
        browser = self.focused("Open")
        icon = subprocess.run(["xprop", "-id", browser.xid, "_NET_WM_ICON"], env=self.env,
                              capture_output=True, text=True, timeout=10).stdout
        expect_equal("not found" not in icon and "=" in icon, True, "the browser's icon")
        # The "Type" list keeps the focus on Down and opens with F4, as a closed list does.
        self.keys("Tab", "Tab", "Down", "F4")
        wait_until(self.screen.unnamed_popups, "the opened Type list")
        self.keys("Escape")
        wait_until(lambda: not self.screen.unnamed_popups(), "the Type list to close")
        # A DOS path on no drive is refused in the browser; one on a drive is taken.
        self.keys("shift+Tab", "shift+Tab")
        self.type("Q:\\NOPE.EXE")
        self.keys("Return")
        time.sleep(0.5)
        shot = screenshot.take(self.env, "browser-no-drive")
        expect_equal(len(self.screen.named("Open")), 1, "the browser after a path on no drive")
        self.keys("ctrl+a", "BackSpace")
        self.type(PROGRAM)
        self.keys("Return")
        self.closed("Open")
        expect_equal(self.store(), before, "the store after a program run from the browser")

    def browse_folders(self):
        # base/inner/deeper, and beside inner a program that leaves a mark when it runs.
        base = os.path.dirname(self.program.dir)
        inner = os.path.join(base, "inner")
        os.makedirs(os.path.join(inner, "deeper"), exist_ok=True)
        mark = os.path.join(base, "mark")
        with open(mark, "w") as script:
            script.write(f"#!/bin/sh\n: > '{mark}.ran'\n")
        os.chmod(mark, 0o755)
        self.command("Run Program", "Open")
        self.type(inner)
        self.keys("Return")
        # In inner the list is "../" and "deeper/": End and Return enter deeper, Home and
        # Return go back up twice, and "mark" is then the program beside inner.
        self.keys("Tab", "End", "Return", "Home", "Return", "Home", "Return", "shift+Tab")
        self.type("mark")
        self.keys("Return")
        self.closed("Open")
        wait_until(lambda: os.path.exists(mark + ".ran"), "the program chosen after the folders")

    def startup_add(self):
        self.command("Set Startup", "Kelvanto! -- SET STARTUP")
        self.type(PROGRAM)
        # Return is "<- Add", the default button; then Tab past the disabled "<- Delete".
        self.keys("Return", "Tab", "Tab", "Return")
        self.closed("Kelvanto! -- SET STARTUP")
        startup = [(s["szStartup"], s["wStartupShow"]) for s in self.store()["startup"]]
        expect_equal(startup, [(PROGRAM, 7)], "the startup list")

    @staticmethod
    def stray_black_pixels(shot, window):
        """Small clumps of black pixels inside the window with nothing dark around them (a
        focus mark's dots have their neighbours two steps along): what a frame leaves behind
        when it is not drawn over whole."""
        def dark(x, y):
            return max(shot.pixel(x, y)) < 96
        left, top = window.x + 3, window.y + 3
        right, bottom = window.x + window.width - 3, window.y + window.height - 3
        seen, found = set(), []
        for y in range(top, bottom):
            for x in range(left, right):
                if (x, y) in seen or shot.pixel(x, y) != (0, 0, 0):
                    continue
                clump, todo = set(), [(x, y)]
                while todo and len(clump) <= 4:
                    p = todo.pop()
                    if p in clump or not (left <= p[0] < right and top <= p[1] < bottom):
                        continue
                    if shot.pixel(*p) != (0, 0, 0):
                        continue
                    clump.add(p)
                    todo += [(p[0] + dx, p[1] + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                seen |= clump
                if len(clump) > 4:
                    continue
                xs, ys = [p[0] for p in clump], [p[1] for p in clump]
                ring = [(u, v) for u in range(min(xs) - 2, max(xs) + 3)
                        for v in range(min(ys) - 2, max(ys) + 3) if (u, v) not in clump]
                if not any(dark(*p) for p in ring):
                    found.append((min(xs) - window.x, min(ys) - window.y))
        return found

    @staticmethod
    def has_focus_mark(shot, window):
        """Whether the window shows a focus mark: a row of dots, dark and light in turn."""
        for y in range(window.y, window.y + window.height):
            run = 0
            for x in range(window.x + 1, window.x + window.width - 1):
                here, before = max(shot.pixel(x, y)) < 96, max(shot.pixel(x - 1, y)) < 96
                run = run + 1 if here != before else 0
                if run >= 24:
                    return True
        return False

    def startup_delete(self):
        dialog = self.command("Set Startup", "Kelvanto! -- SET STARTUP")
        # To "Ok, Save", Up to the list (which enables "<- Delete"), Down to the line, Tab to
        # "<- Delete", Return; "<- Delete" disables itself and the focus goes on to "Ok, Save".
        self.keys("Tab", "Up")
        time.sleep(0.3)
        shot = screenshot.take(self.env, "startup-list-focused")
        # The list took the focus by an arrow, with no line selected: it shows the focus.
        expect_equal(self.has_focus_mark(shot, dialog), True, "a focus mark in the dialog")
        self.keys("Down")
        time.sleep(0.3)
        screenshot.take(self.env, "startup-list-selected")
        self.keys("Tab")
        screenshot.take(self.env, "startup-delete-focused")
        self.keys("Return")
        time.sleep(0.3)
        shot = screenshot.take(self.env, "startup-deleted")
        # "<- Delete" lost the default frame with the focus: no corner of the frame stays.
        expect_equal(self.stray_black_pixels(shot, dialog), [],
                     "black pixels left alone in the dialog")
        self.keys("Return")
        self.closed("Kelvanto! -- SET STARTUP")
        expect_equal(self.store()["startup"], [], "the startup list after the delete")

    def setup(self):
        before = self.store()["gauges"]
        self.command("Setup Kelvanto!", "Setup Kelvanto!")
        self.keys("Tab", "Tab", "Tab", "End")
        screenshot.take(self.env, "setup-type-end")
        # Dropped, the list shows whole rows, its last entry highlighted in its last row.
        self.keys("alt+Down")
        popup = wait_until(self.screen.unnamed_popups, "the opened type list")[0]
        time.sleep(0.3)
        shot = screenshot.take(self.env, "setup-type-dropped")
        column = [shot.pixel(popup.x + 4, y) for y in range(popup.y + 1, popup.y + popup.height - 1)]
        band = [k for k, (r, g, b) in enumerate(column) if b > 100 and r < 60]
        row = len(band)
        expect_equal(row > 0 and band[0] == len(column) - row and len(column) % row == 0, True,
                     f"a list {len(column)} high inside, its highlight {row} high at {band[:1]}")
        self.keys("Escape")
        wait_until(lambda: not self.screen.unnamed_popups(), "the type list to close")
        self.keys("Tab", "Down", "Return")
        self.closed("Setup Kelvanto!")
        gauges = self.store()["gauges"]
        expect_equal(gauges[2]["type"], "drive Z", "window 3's type")
        expect_equal([g["nType"] for g in gauges[3:]], [g["nType"] for g in before[3:]],
                     "the other windows' types")

    def wm_state(self, xid):
        text = subprocess.run(["xprop", "-id", xid, "WM_STATE"], env=self.env,
                              capture_output=True, text=True, timeout=10).stdout
        return "Iconic" if "Iconic" in text else "Normal" if "Normal" in text else None

    def about_minimized(self):
        about = self.command("About Kelvanto!", "About Kelvanto!")
        # openbox offers every dialog its iconify button (the third from the right of the
        # title bar); its client-side requests to iconify a modal window it ignores.
        self.screen.click(about.x + about.width - 42, about.y - 10)
        wait_until(lambda: self.wm_state(about.xid) == "Iconic", "the About box to be minimized")
        # A click on an empty part of the disabled bar.
        self.screen.click(600, 8)
        wait_until(lambda: self.wm_state(about.xid) == "Normal", "the About box to come back")
        self.focused("About Kelvanto!")
        self.keys("Return")
        self.closed("About Kelvanto!")

    def about(self):
        self.command("About Kelvanto!", "About Kelvanto!")
        self.keys("Return")
        self.closed("About Kelvanto!")
        expect_equal(self.boxes(), [], "boxes left open")

    def add_menu_composed(self):
        before = self.menus()
        self.command("Add Menu", "Kelvanto! -- ADD MENU")
        self.type("Caf")
        self.keys("Multi_key", "apostrophe", "e", "Return")
        self.closed("Kelvanto! -- ADD MENU")
        self.expect_menus(before + ["Caf\u00e9[]"], "the composed letter stored")

    def delete_menu_long_titles(self):
        # Another program writes two long titles into the store; the bar takes them up.
        long_titles = ["Accessories and System Tools One", "Accessories and System Tools Two"]
        store = StoreImage()
        for title in ["Tools"] + long_titles:
            store.add_menu(title)
        store.write(self.program.store)
        wait_until(lambda: sorted(m.split("[")[0] for m in self.menus()) == sorted(
            ["Tools"] + long_titles), "the long titles stored")
        time.sleep(2)
        self.command("Delete Menu", "Kelvanto! -- DELETE MENU")
        self.keys("End")
        time.sleep(0.3)
        screenshot.take(self.env, "delete-menu-long-closed")
        self.keys("alt+Down", "End")
        popup = wait_until(self.screen.unnamed_popups, "the opened list")[0]
        time.sleep(0.3)
        screenshot.take(self.env, "delete-menu-long-open")
        expect_equal(popup.width > self.short_list_width, True,
                     f"the list {popup.width} wide, wider than {self.short_list_width}")
        self.keys("Escape", "Escape")
        self.closed("Kelvanto! -- DELETE MENU")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xprop", "import", "openbox")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="openbox")
        return run_steps(Journey(args, session.server, session.program).steps())


if __name__ == "__main__":
    sys.exit(main())
