#!/usr/bin/env python3
"""Shell mode as a session sees it, and the session script end to end.

A running window manager counts as a task: a bar started under one, before any other window
exists (from a window manager's autostart), is not the shell, keeps "Exit Kelvanto!" and may be
closed by the window manager; --shell makes it the shell all the same. Then kelvanto-session
under Xvfb: it starts openbox (KELVANTO_WM) and the bar in shell mode, whose startup line runs;
"Exit Windows" and its confirmation end the bar, the window manager and the script."""

import contextlib
import os
import shutil
import signal
import subprocess
import sys

from bar_driver import EXIT_ROWS, message_box
from bar_program import (
    BarProgram,
    TestDir,
    read_marker,
    test_environment,
    wait_exit,
    write_marker_program,
)
from bar_setup import attach_driver
from screen import Screen, wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import StoreImage, dos_path
from x_session import WindowManager, XServer, require_tools, spawn

SESSION_SCRIPT = os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "kelvanto-session"
)
SW_SHOW = 5


class Session:
    def __init__(self, args, test_dir, server, program):
        self.args = args
        self.env = dict(server.env)
        for name in ("KELVANTO_LOGOUT_CMD", "KELVANTO_RESTART_CMD", "KELVANTO_WM"):
            self.env.pop(name, None)
        self.home = test_dir.subdir("home")
        self.screen = Screen(server.env)
        self.program = program
        self.test_dir = test_dir
        self.wm = None
        self.process = None
        self.driver = None
        self.marker = os.path.join(test_dir.subdir("markers"), "startup")
        self.reboot_marker = os.path.join(test_dir.path, "rebooted")
        self.script = os.path.join(program.dir, "kelvanto-session")
        shutil.copy2(SESSION_SCRIPT, self.script)
        self.session = None
        self._write_store()

    def _write_store(self):
        directory = self.test_dir.subdir("startup")
        write_marker_program(f"{directory}/start.sh", self.marker)
        store = StoreImage()
        store.add_menu("Tools")
        store.add_startup(dos_path(f"{directory}/start.sh"), SW_SHOW)
        store.write(self.program.store)

    def steps(self):
        return [
            ("under a window manager alone the bar is no shell", self.not_shell_under_wm),
            ("and the window manager may close it", self.wm_closes_it),
            ("--shell makes it the shell under the window manager", self.shell_forced),
            ("the session script starts openbox and the bar as the shell", self.session_starts),
            ("the session's startup line ran", self.startup_ran),
            ("Exit Windows and its confirmation end the whole session", self.session_ends),
            ("a login screen's SIGTERM to the script ends the session too", self.session_ended),
        ]

    def start_bar(self, *args):
        self.process = self.program.start(self.env, *args)
        self.attach_driver()

    def attach_driver(self):
        self.driver = attach_driver(self.screen, self.args.title_extents, ["Tools"])
        self.driver.calibrate()

    def not_shell_under_wm(self):
        self.wm = WindowManager(self.env, "openbox", self.home)
        self.wm.start()
        expect(not self.screen.named("xmessage"), "another client is on the display")
        self.start_bar()
        expect_equal(self.driver.exit_entries(), len(EXIT_ROWS), "entries under Exit")
        expect(read_marker(self.marker) is None, "the startup line ran")

    def wm_closes_it(self):
        subprocess.run([self.args.x_probe, "close", self.driver.bar_xid], env=self.env, check=True)
        expect_equal(wait_exit(self.process, 10), 0, "exit status after the close")

    def shell_forced(self):
        self.start_bar("--shell")
        wait_until(lambda: read_marker(self.marker), "the startup line to run")
        expect_equal(self.driver.exit_entries(), len(EXIT_ROWS) - 1, "entries under Exit")
        self.process.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(self.process, 10), 0, "exit status after SIGTERM")
        os.remove(self.marker)
        self.wm.__exit__(None, None, None)
        wait_until(lambda: not self.wm.running(), "openbox to end")

    def session_starts(self):
        self.start_session()
        expect_equal(self.driver.exit_entries(), len(EXIT_ROWS) - 1, "entries under Exit")

    def start_session(self):
        env = dict(self.env)
        env["HOME"] = self.home
        env.pop("XDG_CONFIG_HOME", None)
        env["XDG_RUNTIME_DIR"] = self.program.runtime_dir
        env["KELVANTO_WM"] = "openbox"
        env["KELVANTO_REBOOT_CMD"] = f"touch {self.reboot_marker}"
        log = open(os.path.join(self.program.log_dir, "session.err"), "w")
        # A process group of its own, so that what is left of the session can be looked for.
        self.session = spawn(
            [self.script],
            env,
            cwd=self.home,
            stdout=log,
            stderr=log,
            start_new_session=True,
        )
        log.close()
        wait_until(self.wm.running, "openbox to manage the display")
        self.attach_driver()

    def startup_ran(self):
        started_in = wait_until(lambda: read_marker(self.marker), "the startup line to run")
        expect_equal(started_in, os.path.join(self.test_dir.path, "startup"), "its directory")

    def session_ends(self):
        self.driver.choose_exit("Exit Windows")
        box = wait_until(
            lambda: message_box(self.screen, self.driver.bar_xid), "the confirmation box"
        )
        expect(self.session.poll() is None, "the session ended before the confirmation")
        self.screen.activate(box.xid)
        self.screen.key("Return")
        expect_equal(wait_exit(self.session, 10), 0, "exit status of the session script")
        wait_until(lambda: not self.group_alive(), "the session's processes to end")
        expect(not self.wm.running(), "openbox still manages the display")
        expect(not self.screen.named("Kelvanto!"), "a window of the bar is left")
        expect(not os.path.exists(self.reboot_marker), "the reboot command ran")

    def session_ended(self):
        self.start_session()
        self.session.send_signal(signal.SIGTERM)
        expect_equal(wait_exit(self.session, 10), 0, "exit status of the session script")
        wait_until(lambda: not self.group_alive(), "the session's processes to end")
        expect(not self.screen.named("Kelvanto!"), "a window of the bar is left")

    def end_what_is_left(self):
        if self.session is not None and self.group_alive():
            os.killpg(self.session.pid, signal.SIGKILL)

    def group_alive(self):
        try:
            os.killpg(self.session.pid, 0)
            return True
        except ProcessLookupError:
            return False


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xprop", "openbox")
    with contextlib.ExitStack() as stack:
        test_dir = stack.enter_context(TestDir())
        server = stack.enter_context(XServer(test_environment()))
        program = stack.enter_context(BarProgram(test_dir, args.kvmain))
        session = Session(args, test_dir, server, program)
        stack.callback(session.end_what_is_left)
        return run_steps(session.steps())


if __name__ == "__main__":
    sys.exit(main())
