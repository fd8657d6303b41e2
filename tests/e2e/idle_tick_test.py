#!/usr/bin/env python3
"""What the idle bar asks of the system each second, and what it leaves alone.

The bar with its strip on runs until its store's stamp has settled; strace then follows its main
thread for a few seconds. The store is not looked at while nothing changes it (its watch
learns of a change from inotify), /proc/meminfo is read once a tick at most, and the texts of
the bar, all ASCII, have not mapped the text shaping module nor HarfBuzz or FriBiDi. A write to
the store afterwards is looked at again.
"""

import os
import re
import shutil
import subprocess
import sys
import time
from contextlib import ExitStack

from bar_program import STORE_NAME, BarProgram, TestDir, read_log, test_environment
from screen import wait_until
from steps import expect, parse_arguments, run_steps
from store_image import StoreImage
from x_session import SKIP_RETURN_CODE, XServer, require_tools, stop

# The stamp of a store written within the last two seconds is taken afresh each tick.
SETTLED = 4.0
TRACED = 3.5
STAT_CALLS = re.compile(r"^(?:\d+ +)?(newfstatat|stat|lstat|statx|fstatat64)\(")
WAITS = re.compile(r"^(?:\d+ +)?pselect6\(.*= 0 \(Timeout\)")
SHAPING_LIBRARIES = ("kv-text-shaping.so", "libharfbuzz.so", "libfribidi.so")


class IdleTick:
    def __init__(self, kvmain, stack):
        self.stack = stack
        self.test_dir = stack.enter_context(TestDir())
        self.server = stack.enter_context(XServer(test_environment()))
        self.program = stack.enter_context(BarProgram(self.test_dir, kvmain))
        store = StoreImage()
        store.info_bar = 1
        store.add_item(store.add_menu("Programs"), "Editor", "/bin/true")
        store.write(self.program.store)
        self.process = None

    def steps(self):
        return [
            ("the bar starts with its strip and settles", self.start),
            ("its ASCII texts have not mapped the shaping module", self.no_shaping_libraries),
            ("an idle tick looks at the store not at all and reads meminfo once",
             self.idle_tick),
            ("a write to the store is looked at within a tick or two", self.write_seen),
        ]

    def start(self):
        self.process = self.program.start(self.server.env)
        time.sleep(SETTLED)
        expect(self.process.poll() is None, f"kvmain ended: {read_log(self.process)}")

    def no_shaping_libraries(self):
        with open(f"/proc/{self.process.pid}/maps") as maps:
            mapped = maps.read()
        loaded = [name for name in SHAPING_LIBRARIES if name in mapped]
        expect(not loaded, f"mapped at the start: {loaded}")

    def trace(self, seconds, during=None):
        trace = os.path.join(self.test_dir.path, f"trace-{time.monotonic_ns()}")
        tracer = subprocess.Popen(
            ["strace", "-qq", "-o", trace, "-p", str(self.process.pid)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: os.path.exists(trace), "strace to start", timeout=10)
            if during is not None:
                time.sleep(0.5)
                during()
            time.sleep(seconds)
        finally:
            stop(tracer)
        with open(trace) as traced:
            return traced.read().splitlines()

    def idle_tick(self):
        lines = self.trace(TRACED)
        ticks = sum(1 for line in lines if WAITS.search(line))
        expect(ticks >= 2, f"only {ticks} ticks were traced")
        looks = [line for line in lines if STAT_CALLS.search(line) and STORE_NAME in line]
        expect(not looks, f"the store was looked at while idle: {looks[:2]}")
        reads = sum(1 for line in lines if "MemTotal" in line)
        expect(reads <= ticks + 1, f"/proc/meminfo read {reads} times in {ticks} ticks")

    def write_seen(self):
        def write():
            # The same bytes again: a write the bar sees, with nothing to take up.
            with open(self.program.store, "r+b") as store:
                same = store.read()
                store.seek(0)
                store.write(same)

        lines = self.trace(2.5, during=write)
        looks = [line for line in lines if STAT_CALLS.search(line) and STORE_NAME in line]
        expect(looks, "the store was not looked at after it was written")


def main():
    args = parse_arguments()
    require_tools("Xvfb")
    if shutil.which("strace") is None:
        if os.environ.get("CI") == "true":
            print("FAIL: strace not found; CI needs it", file=sys.stderr)
            return 1
        print("SKIP: strace not found (install strace)", file=sys.stderr)
        return SKIP_RETURN_CODE
    with ExitStack() as stack:
        return run_steps(IdleTick(os.path.realpath(args.kvmain), stack).steps())


if __name__ == "__main__":
    sys.exit(main())
