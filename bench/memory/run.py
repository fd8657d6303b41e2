#!/usr/bin/env python3
"""kvmain's resident memory over a long use, under an Xvfb of its own: 500 "K!" popups opened
with the menu key and closed with Escape, then 200 "Add Item" dialogs opened from the popup and
closed with Escape, then some minutes of the InfoBar ticking (10 unless told). Prints VmRSS and
VmHWM (the peak) along the way. Goal: once the first popup and the first dialog have been shown,
the resident memory grows by at most 128 kB to the end.

    python3 bench/memory/run.py --build <build directory> [--minutes 10]

The popups and dialogs take about three minutes before the ticking.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb_server import private_kvmain  # noqa: E402

POPUPS = 500
DIALOGS = 200
GROWTH_GOAL_KB = 128


def memory(pid):
    """(VmRSS, VmHWM) in kB."""
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name = line.split(":")[0]
            if name in ("VmRSS", "VmHWM"):
                values[name] = int(line.split()[1])
    return values["VmRSS"], values["VmHWM"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build directory holding bin/")
    parser.add_argument("--minutes", type=float, default=10)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is not installed")

    work = tempfile.mkdtemp(prefix="kv-memory-")
    server = bar = None
    try:
        kvmain, server, env = private_kvmain(os.path.join(args.build, "bin"), work)
        bar = subprocess.Popen([kvmain], env=env)

        def keys(*names, pause=0.03):
            for name in names:
                subprocess.run(["xdotool", "key", name], env=env, check=True, timeout=10)
                time.sleep(pause)

        def report(what):
            rss, peak = memory(bar.pid)
            print(f"{what:32}{rss:8} kB resident{peak:8} kB peak", flush=True)
            return rss

        time.sleep(2)
        report("started")
        for n in range(1, POPUPS + 1):
            keys("alt+F1", "Escape")
            if n == 1:
                report("after the first popup")
        report(f"after {POPUPS} popups")
        # "Add Item" is the popup's first row.
        for n in range(1, DIALOGS + 1):
            keys("alt+F1", "Down")
            keys("Return", pause=0.25)
            keys("Escape", pause=0.1)
            if n == 1:
                settled = report("after the first dialog")
        report(f"after {DIALOGS} dialogs")
        started = time.time()
        while time.time() - started < args.minutes * 60:
            time.sleep(min(60, args.minutes * 60))
            report(f"ticking, {(time.time() - started) / 60:.0f} min")
        last = report("at the end")
        growth = last - settled
        verdict = "met" if growth <= GROWTH_GOAL_KB else "MISSED"
        print(f"growth after the first dialog {growth} kB (goal <= {GROWTH_GOAL_KB} kB): {verdict}")
    finally:
        if bar is not None:
            bar.kill()
            bar.wait()
        if server is not None:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
