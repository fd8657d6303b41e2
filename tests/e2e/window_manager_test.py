#!/usr/bin/env python3
"""The bar under a window manager (openbox) with other clients coming and going: it is a sticky
dock on every desktop, keeps going through X errors on vanished windows, reads Shift from the
keyboard whichever window it went up over, and survives the window manager's death, deciding
shell mode right on its next start and still showing its message boxes."""

import contextlib
import os
import signal
import subprocess
import sys

from bar_driver import EXIT_ROWS, message_box
from bar_program import read_log, read_marker, wait_exit
from bar_setup import BarSteps, attach_driver, enter_session, other_client_step
from screen import wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import StoreImage, dos_path
from x_session import (
    OtherClient,
    require_tools,
    root_property,
    spawn,
    stop,
    taken_on,
    window_property,
)

ALL_DESKTOPS = "4294967295"
MAXIMIZED = 1
# Starts in a row: a bar lost on its way to the window manager showed in one start of four.
RESTARTS = 4


class WindowManagerSession(BarSteps):
    def __init__(self, args, test_dir, server, program, wm):
        super().__init__(args, server, program)
        self.wm = wm
        self.marker = os.path.join(test_dir.path, "started")
        self._write_store(test_dir)

    def _write_store(self, test_dir):
        """One item that opens windows which close again at once, shown maximized, and two that
        leave their letter in the marker."""
        tools = test_dir.subdir("tools")
        flashing = os.path.join(tools, "flash.sh")
        with open(flashing, "w") as script:
            script.write(
                "#!/bin/sh\nfor k in 1 2 3; do xmessage -title flash$k -timeout 1 flash & done\nwait\n"
            )
        os.chmod(flashing, 0o755)
        store = StoreImage()
        menu = store.add_menu("Tools")
        store.add_item(menu, "Flash", dos_path(flashing), "", show=MAXIMIZED)
        for name in ("A", "B"):
            marking = os.path.join(tools, f"mark-{name}.sh")
            with open(marking, "w") as script:
                script.write(f'#!/bin/sh\necho {name} >> "{self.marker}"\n')
            os.chmod(marking, 0o755)
            store.add_item(menu, f"Mark {name}", dos_path(marking), "")
        store.write(self.program.store)

    def steps(self):
        return [
            other_client_step(self.screen),
            ("the bar starts as an ordinary task under the window manager", self.bar_shown),
            ("started again and again, it is taken on as a dock every time", self.restarts),
            ("it is a dock on every desktop, out of task bars and pagers", self.sticky_dock),
            ("it is still there on another desktop", self.other_desktop),
            ("windows that vanish under its eyes do not disturb it", self.vanishing_windows),
            ("Shift released and pressed again elsewhere still counts as a press", self.shift_elsewhere),
            ("the window manager killed: the bar goes on, its boxes too", self.wm_killed),
            ("restarted over stale and broken properties: no shell mode", self.restarted),
            ("a window of its ids that it never made is no X error of its own", self.false_id),
            ("no X error on its own windows was reported", self.no_own_errors),
            ("with standard error a closed pipe, such a client does not end it", self.closed_pipe),
        ]

    def start_bar(self):
        self.process = self.program.start(self.env)
        self.driver = attach_driver(self.screen, self.args.title_extents, ["Tools"])
        self.driver.calibrate()

    def bar_shown(self):
        self.start_bar()
        expect_equal(self.driver.exit_entries(), len(EXIT_ROWS), "entries under Exit")

    def restarts(self):
        for _ in range(RESTARTS):
            self.process.send_signal(signal.SIGTERM)
            expect_equal(wait_exit(self.process, 10), 0, "exit status after SIGTERM")
            self.start_bar()
            xid = self.driver.bar_xid
            expect(self.screen.frame_of(xid) != xid, "the window manager left the bar unframed")
            expect(taken_on(self.env, xid), "the window manager does not show the bar")
            self.sticky_dock()

    def sticky_dock(self):
        xid = self.driver.bar_xid
        expect_equal(window_property(self.env, xid, "_NET_WM_DESKTOP"), ALL_DESKTOPS, "desktop")
        states = window_property(self.env, xid, "_NET_WM_STATE")
        for state in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
            expect(state in states, f"{state} missing from {states!r}")
        kind = window_property(self.env, xid, "_NET_WM_WINDOW_TYPE")
        expect_equal(kind, "_NET_WM_WINDOW_TYPE_DOCK", "window type")

    def other_desktop(self):
        subprocess.run(["wmctrl", "-n", "2"], env=self.env, check=True)
        subprocess.run(["wmctrl", "-s", "1"], env=self.env, check=True)
        wait_until(lambda: root_property(self.env, "_NET_CURRENT_DESKTOP") == "1", "desktop 2")
        expect(self.driver.bar().viewable, "the bar is not on the second desktop")
        workarea = root_property(self.env, "_NET_WORKAREA").split(", ")
        bar = self.driver.bar()
        expect(len(workarea) >= 8, f"work areas {workarea!r}")
        expect_equal(int(workarea[5]), bar.height, "top of the second desktop's work area")
        popup = self.driver.open_title("Tools")
        expect_equal(self.driver.row_count(popup), 3, "rows of Tools on the second desktop")
        self.driver.close_menus()
        subprocess.run(["wmctrl", "-s", "0"], env=self.env, check=True)

    def vanishing_windows(self):
        others = []
        for round_number in range(3):
            popup = self.driver.open_title("Tools")
            self.driver.choose(popup, 0)
            others.append(
                spawn(
                    ["xmessage", "-title", "passing", f"passing {round_number}"],
                    self.env,
                    stderr=subprocess.DEVNULL,
                )
            )
            wait_until(lambda: self.screen.named("flash1"), "the flashing windows")
            stop(others.pop(0))
            wait_until(lambda: not self.screen.named("flash1"), "the flashing windows to close")
        for other in others:
            stop(other)
        expect(self.process.poll() is None, "the bar ended")
        expect(self.driver.bar().viewable, "the bar is gone")

    def refuse_deletion(self):
        """A Shift choice asks whether to delete the item; Escape answers Cancel."""
        bar = self.driver.bar_xid
        wait_until(lambda: message_box(self.screen, bar), "the question to delete the item")
        self.screen.key("Escape")
        wait_until(lambda: not message_box(self.screen, bar), "the question to close")

    def shift_elsewhere(self):
        """A Shift choice asks to delete the item instead of starting it; the bar must see Shift
        go up and down again over another window to count the second choice as one too."""
        other = wait_until(lambda: self.screen.named(OtherClient.NAME), "the other client")[0]
        inside_other = (other.x + other.width // 2, other.y + other.height // 2)
        self.screen.keydown("shift")
        popup = self.driver.open_title("Tools")
        self.driver.choose(popup, 1)
        self.screen.keyup("shift")
        self.refuse_deletion()
        self.screen.keydown("shift")
        self.screen.move_pointer(*inside_other)
        self.screen.keyup("shift")
        self.screen.click(*inside_other)
        self.screen.keydown("shift")
        popup = self.driver.open_title("Tools")
        self.driver.choose(popup, 1)
        self.screen.keyup("shift")
        self.refuse_deletion()
        # Started in order after the two: when B is there, A had its chance.
        popup = self.driver.open_title("Tools")
        self.driver.choose(popup, 2)
        wait_until(lambda: read_marker(self.marker), "Mark B to start")
        expect_equal(read_marker(self.marker), "B", "items started")

    def wm_killed(self):
        self.wm.kill()
        expect(not self.wm.running(), "the window manager still answers")
        self.driver.choose_exit("Exit Kelvanto!")
        wait_until(lambda: message_box(self.screen, self.driver.bar_xid), "the Exit question")
        self.screen.key("n")
        wait_until(lambda: not message_box(self.screen, self.driver.bar_xid), "the box to close")
        expect(self.process.poll() is None, "the bar ended")

    def restarted(self):
        self.process.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(self.process, 10), 0, "exit status after SIGTERM")
        self.first_log = read_log(self.process)
        # A check property of the wrong type and a client list naming a window that never was.
        for args in (
            ["-f", "_NET_SUPPORTING_WM_CHECK", "32c", "-set", "_NET_SUPPORTING_WM_CHECK", "7"],
            ["-f", "_NET_CLIENT_LIST", "32x", "-set", "_NET_CLIENT_LIST", "0x7fffff0"],
        ):
            subprocess.run(["xprop", "-root", *args], env=self.env, check=True)
        self.start_bar()
        expect_equal(self.driver.exit_entries(), len(EXIT_ROWS), "entries under Exit")

    def false_id(self):
        subprocess.run([self.args.x_probe, "false-source", self.driver.bar_xid], env=self.env,
                       check=True, timeout=10)
        # The bar still answers: a popup opens.
        popup = self.driver.open_title("Tools")
        expect_equal(self.driver.row_count(popup), 3, "rows of Tools after the false drag")
        self.driver.close_menus()

    def closed_pipe(self):
        """Mended: the bar printed an X error line for the made-up id, and the write into a pipe
        nobody reads ended it by SIGPIPE."""
        read_end, write_end = os.pipe()
        env = dict(self.env)
        env["XDG_RUNTIME_DIR"] = self.program.runtime_dir
        process = spawn([self.program.path], env, cwd=self.program.log_dir,
                        stdout=subprocess.DEVNULL, stderr=write_end)
        self.program.processes.append(process)
        os.close(write_end)
        os.close(read_end)
        self.driver = attach_driver(self.screen, self.args.title_extents, ["Tools"])
        self.driver.calibrate()
        subprocess.run([self.args.x_probe, "false-source", self.driver.bar_xid], env=self.env,
                       check=True, timeout=10)
        popup = self.driver.open_title("Tools")
        expect_equal(self.driver.row_count(popup), 3, "rows of Tools after the false drag")
        self.driver.close_menus()
        expect(process.poll() is None, f"the bar ended with {process.returncode}")
        process.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(process, 10), 0, "exit status after SIGTERM")

    def no_own_errors(self):
        self.process.send_signal(signal.SIGHUP)
        expect_equal(wait_exit(self.process, 10), 0, "exit status after SIGHUP")
        for log in (self.first_log, read_log(self.process)):
            expect("X error" not in log, f"reported: {log!r}")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xmessage", "xprop", "wmctrl", "openbox")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="openbox", other_client=True)
        test = WindowManagerSession(
            args, session.test_dir, session.server, session.program, session.window_manager
        )
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
