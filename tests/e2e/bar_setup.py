"""Set-up steps most end-to-end tests share: the test's directory, its X server, a window manager
or another client's window where the test wants one, the bar program and a driver for its bar;
the tools built beside kvmain, and the store as kvdump reads it."""

import json
import os
import subprocess
import sys
from dataclasses import dataclass

from bar_driver import BarDriver, find_bar, measure_titles
from bar_program import BarProgram, TestDir, read_log, test_environment
from screen import CheckFailed, Screen
from steps import expect
from x_session import OtherClient, WindowManager, XServer, stop


@dataclass
class Session:
    test_dir: TestDir
    server: XServer
    program: BarProgram
    window_manager: WindowManager = None


def enter_session(stack, kvmain, window_manager=None, other_client=False, env=None):
    """Enters, on the ExitStack, a test directory, an X server, the named window manager (or
    none), the bar program and, with `other_client`, another client's window. `env` is the
    environment to start from, by default the caller's without what changes drives or locks."""
    test_dir = stack.enter_context(TestDir())
    server = stack.enter_context(XServer(env if env is not None else test_environment()))
    wm = None
    if window_manager is not None:
        wm = stack.enter_context(WindowManager(server.env, window_manager, test_dir.subdir("home")))
    program = stack.enter_context(BarProgram(test_dir, kvmain))
    if other_client:
        stack.enter_context(OtherClient(server.env))
    return Session(test_dir, server, program, wm)


def other_client_step(screen):
    """The first step of a test that wants kvmain not to be the session's first client."""
    return ("another client's window is on the display", lambda: OtherClient.wait_shown(screen))


def tool_beside(kvmain, name):
    """A tool the build puts beside kvmain."""
    return os.path.join(os.path.dirname(kvmain), name)


def tools_built(*tools):
    """False, after saying which, when a tool the test needs was not built."""
    for tool in tools:
        if not os.access(tool, os.X_OK):
            print(f"FAIL: {tool} is not built", file=sys.stderr)
            return False
    return True


def attach_driver(screen, title_extents, titles, bar=None):
    """A driver for the bar (found on the screen when not given) with "K!" and `titles` measured
    in its font."""
    if bar is None:
        bar = find_bar(screen)
    font_height, extents = measure_titles(title_extents, screen.env, titles)
    return BarDriver(screen, bar, font_height, extents)


def read_store(kvdump, store):
    """The store as kvdump lists it in JSON."""
    result = subprocess.run(
        [kvdump, "--json", store], capture_output=True, text=True, timeout=10
    )
    if result.returncode != 0:
        raise CheckFailed(f"kvdump failed: {result.stderr.strip()}")
    return json.loads(result.stdout)


def stored_menus(kvdump, store, *fields):
    """(menu titles, items) as the store file holds them; an item is the title of its menu
    followed by the named fields of its record."""
    dump = read_store(kvdump, store)
    menus = [m["szName"] for m in dump["menus"]]
    items = [
        (dump["menus"][i["bMenu"]]["szName"], *(i[field] for field in fields))
        for i in dump["items"]
        if i["bInUse"]
    ]
    return menus, items


def stop_without_x_error(process):
    """Ends a bar that must still be running; it must not have reported an X error."""
    expect(process.poll() is None, "the bar ended")
    stop(process)
    log = read_log(process)
    expect("X error" not in log, f"reported: {log!r}")


class BarSteps:
    """A test's steps on one display: its arguments, the display's environment and screen, the bar
    program, and the bar's process and driver once it is started."""

    def __init__(self, args, server, program):
        self.args = args
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        self.process = None
        self.driver = None
