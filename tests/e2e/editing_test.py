#!/usr/bin/env python3
"""Editing from the bar itself under openbox, starting from an empty store: a menu added in the
real Add Menu dialog, a program dropped on its title over XDND and added, started, edited with
Ctrl and deleted with Shift, drops the bar does not take (text that names no file, an empty list,
while a dialog or a box is open) answered as refused, a program in a directory with a blank
stored quoted, and a dropped text file that opens with the desktop's opener (a stand-in on
PATH that records its argument). After each change the store holds what kvdump shows, and exactly that."""

import contextlib
import os
import subprocess
import sys
import time

import screenshot
from bar_driver import COMMAND_TITLE, OFF_MENU_POINT, command_row, message_box
from bar_program import read_log, read_marker, write_marker_program
from bar_setup import BarSteps, attach_driver, enter_session, read_store, tool_beside, tools_built
from screen import CheckFailed, wait_until
from steps import expect, expect_equal, parse_arguments as parse_step_arguments, run_steps
from store_image import dos_path
from x_session import require_tools

ADD_MENU_CAPTION = "Kelvanto! -- ADD MENU"
ADD_ITEM_CAPTION = "Kelvanto! -- Add Item"
EDIT_ITEM_CAPTION = "Kelvanto! -- Edit Item"
MENU = "Tools"
# What kv_e2e_xdnd_drop tells of the bar's answer.
ACCEPTED = 0
REFUSED = 3


def parse_arguments():
    args = parse_step_arguments()
    # The other tools are built beside kvmain.
    args.kvdump = tool_beside(args.kvmain, "kvdump")
    args.xdnd_drop = tool_beside(args.kvmain, "kv_e2e_xdnd_drop")
    return args


def light_boxes(shot, window):
    """The light boxes (fields, lists) inside the window, top to bottom, as (x, y, width,
    height) of their inside: rows whose light starts at the same left edge, as wide as their
    widest light run; small ones (radio buttons) left out."""
    def light(x, y):
        return min(shot.pixel(x, y)) >= 220

    rows_at = {}
    for y in range(window.y, window.y + window.height):
        x = window.x + 1
        while x < window.x + window.width:
            if not light(x, y) or light(x - 1, y):
                x += 1
                continue
            start = x
            while x < window.x + window.width and light(x, y):
                x += 1
            rows_at.setdefault(start, []).append((y, x - start))
    boxes = []
    for left, rows in rows_at.items():
        group = [rows[0]]
        for row in rows[1:] + [None]:
            if row is not None and row[0] == group[-1][0] + 1:
                group.append(row)
                continue
            width = max(w for _, w in group)
            if len(group) >= 12 and width >= 40:
                boxes.append((left, group[0][0], width, len(group)))
            if row is not None:
                group = [row]
    return sorted(boxes, key=lambda b: (b[1], b[0]))


class Editing(BarSteps):
    def __init__(self, args, test_dir, server, program):
        super().__init__(args, server, program)
        self.tools_dir = test_dir.subdir("tools")
        self.blank_dir = test_dir.subdir("My Apps")
        self.markers = test_dir.subdir("markers")
        self.marker_program = os.path.join(self.tools_dir, "marker.sh")
        self.marker = os.path.join(self.markers, "marker")
        self.blank_program = os.path.join(self.blank_dir, "tool")
        # Beside a program "tool": the name split at its quote would start that one.
        self.quoted_program = os.path.join(self.blank_dir, 'tool" me')
        self.blank_marker = os.path.join(self.markers, "blank")
        write_marker_program(self.marker_program, self.marker)
        write_marker_program(self.blank_program, self.blank_marker)
        write_marker_program(self.quoted_program, self.blank_marker)
        self.document = os.path.join(test_dir.subdir("docs"), "wishes.TXT")
        with open(self.document, "w") as document:
            document.write("a text, no program\n")
        self.opened = os.path.join(self.markers, "opened")
        opener_dir = test_dir.subdir("opener")
        with open(os.path.join(opener_dir, "xdg-open"), "w") as opener:
            opener.write(f'#!/bin/sh\nprintf "%s" "$1" > "{self.opened}.part" && '
                         f'mv "{self.opened}.part" "{self.opened}"\n')
        os.chmod(os.path.join(opener_dir, "xdg-open"), 0o755)
        self.env = dict(self.env)
        self.env["PATH"] = opener_dir + os.pathsep + self.env.get("PATH", "/usr/bin:/bin")

    def steps(self):
        return [
            ("kvmain starts with an empty store", self.start_empty),
            ("Add Menu: a name typed into the dialog becomes a title", self.add_menu),
            ("a program dropped on the title is added with Return", self.drop_program),
            ("the added item starts its program", self.item_starts),
            ("Ctrl-choosing the item edits it and deletes nothing", self.ctrl_edits),
            ("Shift-choosing the item and OK deletes it", self.shift_deletes),
            ("a drop of text that names no file opens nothing", self.drop_text),
            ("a drop of an empty list is refused", self.drop_empty_list),
            ("drops while a dialog or a box is open are refused", self.drops_while_modal),
            ("a program under a blank is stored quoted and starts", self.drop_blank_path),
            ("a dropped text file opens through xdg-open", self.drop_document),
            ("kvmain is still running", self.still_running),
        ]

    # Dialogs on the display: under the window manager the named clients sit inside its frames.

    def single(self, caption):
        windows = self.screen.named(caption)
        return windows[0] if len(windows) == 1 else None

    def wait_dialog(self, caption):
        return wait_until(lambda: self.single(caption), f"the dialog {caption!r}")

    def message_box(self):
        return message_box(self.screen, self.driver.bar_xid)

    def wait_closed(self, window):
        wait_until(
            lambda: not any(w.xid == window.xid for w in self.screen.named(window.name)),
            f"{window.name!r} to close",
        )

    def focus(self, window):
        """Waits for the window manager to give the dialog the keyboard focus."""
        wait_until(lambda: self.screen.focus() == window.xid,
                   f"the keyboard focus on {window.name!r}")

    def dump(self):
        return read_store(self.args.kvdump, self.program.store)

    def stored(self):
        """The menu names and the items (name, command, work path, menu, show) in the file."""
        dump = self.dump()
        menus = [m["szName"] for m in dump["menus"]]
        items = [
            (i["szName"], i["szCommand"], i["szWorkDir"], i["bMenu"], i["bShow"])
            for i in dump["items"]
            if i["bInUse"]
        ]
        return menus, items, dump["settings"]["nItems"]

    def wait_stored(self, menus, items, what):
        expected = (menus, items, len(items))
        try:
            wait_until(lambda: self.stored() == expected, what)
        except CheckFailed:
            raise CheckFailed(f"{what}: expected {expected!r}, the file holds {self.stored()!r}")

    def measure(self):
        self.driver = attach_driver(self.screen, self.args.title_extents, [MENU])

    def drop(self, *what, answer=ACCEPTED):
        """Drops on the menu's title and checks the bar's answer to the source. The pointer stays
        off the bar: while a file manager drags, it holds the pointer, and the bar sees it
        neither come nor move."""
        x, y = self.driver.title_point(MENU)
        self.screen.move_pointer(*OFF_MENU_POINT)
        result = subprocess.run(
            [self.args.xdnd_drop, str(x), str(y), *what],
            env=self.env,
            capture_output=True,
            text=True,
            timeout=30,
        )
        expect_equal(result.returncode, answer, f"drop result ({result.stderr.strip()})")

    def menu_rows(self):
        """Rows in the menu's popup; an empty popup is lower than one row."""
        popup = self.driver.open_title(MENU)
        rows = 0 if popup.height < self.driver.row_height else self.driver.row_count(popup)
        self.driver.close_menus()
        return rows

    def choose_item_with(self, key):
        """Opens the menu's popup and chooses its one item with `key` held."""
        popup = self.driver.open_title(MENU)
        expect_equal(self.driver.row_count(popup), 1, f"rows in the popup of {MENU!r}")
        x, y = self.driver.row_point(popup, 0)
        self.screen.move_pointer(x, y)
        self.screen.keydown(key)
        self.screen.click(x, y)
        self.screen.keyup(key)

    # The steps.

    def start_empty(self):
        self.process = self.program.start(self.env)
        try:
            self.measure()
        except CheckFailed as failure:
            status = self.process.poll()
            state = "is running" if status is None else f"ended with {status}"
            raise CheckFailed(f"{failure}; kvmain {state}: {read_log(self.process)!r}")
        self.driver.calibrate()
        self.wait_stored([], [], "an empty store")

    def add_menu(self):
        popup = self.driver.open_title(COMMAND_TITLE)
        self.driver.choose(popup, command_row("Add Menu"))
        dialog = self.wait_dialog(ADD_MENU_CAPTION)
        self.focus(dialog)
        self.screen.type(MENU)
        self.screen.key("Return")
        self.wait_closed(dialog)
        self.wait_stored([MENU], [], "the store after Add Menu")
        expect_equal(self.menu_rows(), 0, f"rows in the popup of {MENU!r}")

    def drop_program(self):
        self.drop(self.marker_program)
        dialog = self.wait_dialog(ADD_ITEM_CAPTION)
        time.sleep(0.3)
        shot = screenshot.take(self.env, "add-item-dialog")
        # The Program field's path is longer than the field, the Work Path's is its folder:
        # both show their start, so their first characters look the same.
        program, work_path = light_boxes(shot, dialog)[-2:]
        width = min(program[2], work_path[2]) * 2 // 3
        height = min(program[3], work_path[3])
        starts = [shot.box(x, y, x + width, y + height) for x, y, _, _ in (program, work_path)]
        expect(starts[0] == starts[1], "the Program field shows the start of its path, as the "
               "Work Path field does")
        self.focus(dialog)
        self.screen.key("Return")
        self.wait_closed(dialog)
        expect(self.message_box() is None, "a drop asked a question")
        # A dropped path keeps its case (mended: it entered the dialog upper-cased).
        item = ("marker", dos_path(self.marker_program), dos_path(self.tools_dir + "/"), 0, 0)
        self.wait_stored([MENU], [item], "the store after the drop")

    def item_starts(self):
        popup = self.driver.open_title(MENU)
        self.driver.choose(popup, 0)
        started_in = wait_until(lambda: read_marker(self.marker), "the item's program to start")
        expect_equal(started_in, self.tools_dir, "directory the item's program started in")
        os.remove(self.marker)

    def ctrl_edits(self):
        menus, items, _ = self.stored()
        self.choose_item_with("ctrl")
        dialog = self.wait_dialog(EDIT_ITEM_CAPTION)
        expect(self.message_box() is None, "Ctrl-choosing asked a question")
        self.focus(dialog)
        self.screen.key("Escape")
        self.wait_closed(dialog)
        expect_equal(self.stored(), (menus, items, len(items)), "the store after Edit, Cancel")
        expect(read_marker(self.marker) is None, "Ctrl-choosing started the program")

    def shift_deletes(self):
        self.choose_item_with("shift")
        box = wait_until(self.message_box, "the question to delete the item")
        expect(not self.screen.named(EDIT_ITEM_CAPTION), "Shift-choosing opened Edit Item")
        self.focus(box)
        self.screen.key("Return")
        self.wait_closed(box)
        self.wait_stored([MENU], [], "the store after the deletion")
        expect_equal(self.menu_rows(), 0, f"rows in the popup of {MENU!r}")
        expect(read_marker(self.marker) is None, "Shift-choosing started the program")

    def drop_text(self):
        before = self.stored()
        self.drop("--text", "http://localhost/tool\r\n", answer=REFUSED)
        # The bar took the drop; once it opens a popup again it has handled the drop as well.
        try:
            rows = self.menu_rows()
        except CheckFailed as failure:
            open_now = [w.name for w in self.screen.named(ADD_ITEM_CAPTION)]
            raise CheckFailed(f"the bar did not answer after the drop ({failure}); open: {open_now}")
        expect_equal(rows, 0, f"rows in the popup of {MENU!r}")
        expect(not self.screen.named(ADD_ITEM_CAPTION), "the text drop opened Add Item")
        expect(self.message_box() is None, "the text drop asked a question")
        expect_equal(self.stored(), before, "the store after the text drop")

    def drop_empty_list(self):
        before = self.stored()
        # Mended: the source waited for ever for the end of a drop of nothing.
        self.drop("--text", "", answer=REFUSED)
        expect_equal(self.menu_rows(), 0, f"rows in the popup of {MENU!r}")
        expect(not self.screen.named(ADD_ITEM_CAPTION), "the empty drop opened Add Item")
        expect_equal(self.stored(), before, "the store after the empty drop")

    def drops_while_modal(self):
        before = self.stored()
        # Mended: while a dialog or a box was open, a drop was told to the source as taken.
        popup = self.driver.open_title(COMMAND_TITLE)
        self.driver.choose(popup, command_row("Add Menu"))
        dialog = self.wait_dialog(ADD_MENU_CAPTION)
        self.drop(self.marker_program, answer=REFUSED)
        self.focus(dialog)
        self.screen.key("Escape")
        self.wait_closed(dialog)
        # A name with a double quote is refused with a box; a drop meanwhile is refused too.
        self.drop(self.quoted_program)
        box = wait_until(self.message_box, "the box about the double quote")
        self.drop(self.marker_program, answer=REFUSED)
        expect(not self.screen.named(ADD_ITEM_CAPTION), "a drop opened Add Item over a box")
        self.focus(box)
        self.screen.key("Return")
        self.wait_closed(box)
        expect(not self.screen.named(ADD_ITEM_CAPTION), "the quoted name opened Add Item")
        expect_equal(self.stored(), before, "the store after the refused drops")

    def drop_blank_path(self):
        self.drop(self.blank_program)
        dialog = self.wait_dialog(ADD_ITEM_CAPTION)
        self.focus(dialog)
        self.screen.key("Return")
        self.wait_closed(dialog)
        command = '"' + dos_path(self.blank_program) + '"'
        item = ("tool", command, dos_path(self.blank_dir + "/"), 0, 0)
        self.wait_stored([MENU], [item], "the store after the drop under a blank")
        popup = self.driver.open_title(MENU)
        self.driver.choose(popup, 0)
        started_in = wait_until(lambda: read_marker(self.blank_marker), "the program to start")
        expect_equal(started_in, self.blank_dir, "directory the program started in")

    def drop_document(self):
        self.drop(self.document)
        dialog = self.wait_dialog(ADD_ITEM_CAPTION)
        self.focus(dialog)
        self.screen.key("Return")
        self.wait_closed(dialog)
        expect_equal(len(self.stored()[1]), 2, "items after the document's drop")
        popup = self.driver.open_title(MENU)
        self.driver.choose(popup, 1)
        opened = wait_until(lambda: read_marker(self.opened), "the opener to be started")
        expect_equal(opened, self.document, "what the opener was given")
        expect(self.message_box() is None, "opening the document gave a message")

    def still_running(self):
        expect(self.process.poll() is None, f"kvmain ended with {self.process.returncode}")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xprop", "import", "openbox")
    if not tools_built(args.kvdump, args.xdnd_drop):
        return 1
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="openbox")
        test = Editing(args, session.test_dir, session.server, session.program)
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
