#!/usr/bin/env python3
"""kvmain idle with the InfoBar on, against the minimal FLTK bar with a one-second clock.

Both run side by side under one Xvfb of their own for the same stretch (60 s unless told):
CPU time used (time on the CPU, from the schedstat of each of the process's threads) and wake-ups per
second (voluntary context switches of its threads, from their status). Goal: kvmain uses at most
as much CPU as the minimal bar.

    python3 bench/idle/run.py --build <build directory> [--seconds 60]
"""

import argparse
import os
import sys
import time

from idle_bar import idle_bar

CPU_RATIO_GOAL = 1.0
SETTLE_SECONDS = 3



def threads(pid):
    return [os.path.join(f"/proc/{pid}/task", t) for t in os.listdir(f"/proc/{pid}/task")]


def cpu_ms(pid):
    """Time on the CPU of every thread; schedstat counts nanoseconds where stat counts 10 ms
    ticks."""
    total = 0
    for task in threads(pid):
        with open(os.path.join(task, "schedstat")) as stat:
            total += int(stat.read().split()[0])
    return total / 1e6


def wakeups(pid):
    total = 0
    for task in threads(pid):
        with open(os.path.join(task, "status")) as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build directory")
    parser.add_argument("--seconds", type=float, default=60.0)
    args = parser.parse_args()
    minimal = os.path.join(args.build, "bin", "kv_minimal_bar")

    with idle_bar(args.build) as session:
        bar = session.bar
        clock = session.start([minimal, "--clock"])
        time.sleep(SETTLE_SECONDS)
        start = {p.pid: (cpu_ms(p.pid), wakeups(p.pid)) for p in (bar, clock)}
        began = time.monotonic()
        time.sleep(args.seconds)
        elapsed = time.monotonic() - began
        figures = {}
        for name, p in (("kvmain (InfoBar on)", bar), ("minimal bar + clock", clock)):
            if p.poll() is not None:
                sys.exit(f"{name} ended early")
            cpu0, wake0 = start[p.pid]
            figures[name] = (cpu_ms(p.pid) - cpu0, (wakeups(p.pid) - wake0) / elapsed)

    print(f"idle for {elapsed:.0f} s under Xvfb")
    print(f"{'program':<24}{'CPU ms':>10}{'wake-ups/s':>12}")
    for name, (cpu, wake) in figures.items():
        print(f"{name:<24}{cpu:>10.1f}{wake:>12.2f}")
    ours = figures["kvmain (InfoBar on)"][0]
    theirs = figures["minimal bar + clock"][0]
    ratio = ours / theirs if theirs > 0 else float("inf")
    verdict = "met" if ratio <= CPU_RATIO_GOAL else "missed"
    print(f"CPU ratio {ratio:.2f} (goal at most {CPU_RATIO_GOAL}): {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
