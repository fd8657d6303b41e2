#!/usr/bin/env python3
"""What kvmain asks of the X server before its first drawing, and what it leaves until after.

The bar starts on a recording display in front of the test's Xvfb, which keeps every request of
its connection. Its first drawing is the first copy of its back buffer onto a window after the
bar is mapped (or the swap of one, with the double-buffer extension). Before it: the atoms go out
in one batch, without a round trip each; the double-buffer extension is never asked for; no
input method is opened and no hotkey is grabbed; and the bar is drawn before FLTK handles the
events of its map (no position asked of the server between the map and the drawing). After it: the input method is opened (its font
set) and the hotkey is grabbed. Under strace, fontconfig reads its configuration on a thread of
its own, begun before the display is opened.
"""

import os
import re
import shutil
import subprocess
import sys
import time
from contextlib import ExitStack

from bar_program import BarProgram, TestDir, read_log, test_environment
from screen import CheckFailed, wait_until
from steps import expect, parse_arguments, run_steps
from x_proxy import COPY_AREA, GRAB_KEY, INTERN_ATOM, MAP_WINDOW, QUERY_EXTENSION, XProxy
from x_session import SKIP_RETURN_CODE, XServer, require_tools, stop

OPEN_FONT = 45
TRANSLATE_COORDINATES = 40
# The atoms a start asks for before its first drawing, FLTK's and the bar's, in one batch.
BATCHED_ATOMS = ("WM_DELETE_WINDOW", "XdndAware", "_NET_WM_WINDOW_TYPE_DOCK", "_KELVANTO_SHOW")
# Reads of the client with atoms in them before the first drawing: the batch, and room for one
# atom that comes later.
MOST_ATOM_READS = 2
SETTLED = 2.0


class StartupRequests:
    def __init__(self, kvmain, stack):
        self.kvmain = kvmain
        self.stack = stack
        self.test_dir = stack.enter_context(TestDir())
        self.server = stack.enter_context(XServer(test_environment()))
        self.proxy = stack.enter_context(XProxy(self.server.env))
        self.program = stack.enter_context(BarProgram(self.test_dir, kvmain))
        self.before = []
        self.after = []
        self.extensions = {}

    def steps(self):
        return [
            ("the bar starts on the recording display and draws", self.start),
            ("its atoms go out in one batch before the first drawing", self.atoms_batched),
            ("it never asks for the double-buffer extension", self.no_double_buffer),
            ("no input method is opened before the first drawing, one is after it",
             self.input_method_after),
            ("the hotkey is grabbed after the first drawing, not before", self.hotkey_after),
            ("it draws before it handles the events of its map", self.drawn_before_map_events),
        ]

    def start(self):
        process = self.program.start(self.proxy.env)
        bar = None

        def first_drawing():
            nonlocal bar
            connections = self.proxy.recorded()
            if not connections:
                return False
            requests = connections[0].requests
            mapped = next((k for k, r in enumerate(requests) if r.opcode == MAP_WINDOW), None)
            if mapped is None:
                return False
            # A back buffer of the double-buffer extension is shown by its own request.
            swap = connections[0].extensions.get("DOUBLE-BUFFER")
            bar = next(
                (k for k in range(mapped, len(requests))
                 if requests[k].opcode in (COPY_AREA, swap)),
                None,
            )
            return bar is not None

        wait_until(first_drawing, "the bar's first drawing on the recording display", timeout=20)
        # What it does once it has drawn: the input method, the hotkey, the watches.
        time.sleep(SETTLED)
        expect(process.poll() is None, f"kvmain ended: {read_log(process)}")
        connection = self.proxy.recorded()[0]
        self.before = connection.requests[:bar]
        self.after = connection.requests[bar:]
        self.mapped = next(k for k, r in enumerate(self.before) if r.opcode == MAP_WINDOW)
        self.extensions = connection.extensions
        stop(process)

    def atoms_batched(self):
        atoms = [r for r in self.before if r.opcode == INTERN_ATOM]
        names = {r.name() for r in atoms}
        missing = [name for name in BATCHED_ATOMS if name not in names]
        expect(not missing, f"not asked for before the first drawing: {missing}")
        batch = {r.read for r in atoms if r.name() in BATCHED_ATOMS}
        expect(len(batch) == 1, f"the batch's atoms came in {len(batch)} reads, not one")
        reads = sorted({r.read for r in atoms})
        expect(
            len(reads) <= MOST_ATOM_READS,
            f"atoms came in {len(reads)} round trips before the first drawing: "
            + ", ".join(r.name() for r in atoms),
        )

    def no_double_buffer(self):
        asked = [r for r in self.before + self.after if r.opcode == QUERY_EXTENSION]
        names = [r.name() for r in asked]
        expect("DOUBLE-BUFFER" not in names, f"it asked for DOUBLE-BUFFER: {names}")
        # The recording would see the question: the bar does ask for others.
        expect("RENDER" in names, f"no extension was asked for at all: {names}")

    def input_method_after(self):
        # FLTK gives its input context the default font set, whose fonts only an input method's
        # opening loads; the bar draws with Xft and opens no core font itself.
        early = [r.sequence for r in self.before if r.opcode == OPEN_FONT]
        expect(not early, f"fonts opened before the first drawing (requests {early})")
        late = [r for r in self.after if r.opcode == OPEN_FONT]
        expect(late, "no input method was opened after the first drawing")

    def drawn_before_map_events(self):
        # FLTK asks where a window stands when its configuration arrives after the map.
        asked = [r.sequence for r in self.before[self.mapped:] if r.opcode == TRANSLATE_COORDINATES]
        expect(not asked, f"positions asked between the map and the first drawing: {asked}")
        expect(any(r.opcode == TRANSLATE_COORDINATES for r in self.after),
               "FLTK never asked where the bar stands: the check would tell nothing")

    def hotkey_after(self):
        early = [r.sequence for r in self.before if r.opcode == GRAB_KEY]
        expect(not early, f"keys grabbed before the first drawing (requests {early})")
        expect(any(r.opcode == GRAB_KEY for r in self.after), "no key was grabbed at all")


def fontconfig_on_its_thread(kvmain):
    """fontconfig's configuration is read by a thread other than the main one, and that thread is
    started before the main thread connects to the X server."""
    with ExitStack() as stack:
        test_dir = stack.enter_context(TestDir())
        server = stack.enter_context(XServer(test_environment()))
        program = stack.enter_context(BarProgram(test_dir, kvmain))
        trace = os.path.join(test_dir.path, "trace")
        env = dict(server.env)
        env["XDG_RUNTIME_DIR"] = program.runtime_dir
        process = subprocess.Popen(
            ["strace", "-f", "-qq", "-e", "trace=openat,connect,clone,clone3", "-o", trace,
             program.path],
            env=env,
            cwd=program.log_dir,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        try:
            wait_until(lambda: _has_x_connect(trace), "kvmain to connect under strace", timeout=20)
            time.sleep(SETTLED)
        finally:
            stop(process)
        with open(trace) as traced:
            lines = traced.read().splitlines()
    main = _pid(lines[0])  # kvmain's first thread, the first strace saw
    connect = next((k for k, line in enumerate(lines) if _is_x_connect(line)), None)
    expect(connect is not None, "no connection to the X server was traced")
    expect(_pid(lines[connect]) == main, "the X connection was not made by the main thread")
    configuration = re.compile(r'openat\(.*"/etc/fonts/fonts.conf"')
    reads = [k for k, line in enumerate(lines) if configuration.search(line)]
    expect(reads, "fontconfig's configuration was never read")
    reader = _pid(lines[reads[0]])
    expect(reader != main, "fontconfig's configuration was read on the main thread")
    started = next(
        (k for k, line in enumerate(lines) if _pid(line) == main and re.search(r"clone3?\(", line)),
        None,
    )
    expect(started is not None and started < connect,
           "the fontconfig thread was not started before the X connection")


def _pid(line):
    return int(line.split(None, 1)[0])


def _is_x_connect(line):
    return "connect(" in line and ".X11-unix/X" in line


def _has_x_connect(trace):
    if not os.path.exists(trace):
        return False
    with open(trace) as traced:
        return any(_is_x_connect(line) for line in traced)


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdpyinfo")
    kvmain = os.path.realpath(args.kvmain)
    with ExitStack() as stack:
        status = run_steps(StartupRequests(kvmain, stack).steps())
    if status != 0:
        return status
    if shutil.which("strace") is None:
        if os.environ.get("CI") == "true":
            print("FAIL: strace not found; CI needs it", file=sys.stderr)
            return 1
        print("SKIP: strace not found (install strace)", file=sys.stderr)
        return SKIP_RETURN_CODE
    return run_steps([
        ("fontconfig reads its configuration on a thread begun before the display opens",
         lambda: fontconfig_on_its_thread(kvmain)),
    ])


if __name__ == "__main__":
    sys.exit(main())
