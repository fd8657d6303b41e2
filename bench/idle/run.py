#!/usr/bin/env python3
"""kvmain idle with the InfoBar on, against the minimal FLTK bar with a one-second clock.

Both run side by side under one Xvfb of their own, for several rounds one after the other
(five of 60 s unless told): in each round, CPU time used (time on the CPU, from the schedstat
of each of the process's threads) and wake-ups per second (voluntary context switches of its
threads, from their status). Goal: in every round kvmain uses at most as much CPU as the
minimal bar.

    python3 bench/idle/run.py --build <build directory> [--rounds 5] [--seconds 60]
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


def figures_over(processes, seconds):
    """CPU ms and wake-ups per second of each process over the next `seconds`."""
    start = {p.pid: (cpu_ms(p.pid), wakeups(p.pid)) for _, p in processes}
    began = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - began
    figures = {}
    for name, p in processes:
        if p.poll() is not None:
            sys.exit(f"{name} ended early")
        cpu0, wake0 = start[p.pid]
        figures[name] = (cpu_ms(p.pid) - cpu0, (wakeups(p.pid) - wake0) / elapsed)
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build directory")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=60.0, help="the length of a round")
    args = parser.parse_args()
    minimal = os.path.join(args.build, "bin", "kv_minimal_bar")
    ours, theirs = "kvmain (InfoBar on)", "minimal bar + clock"

    print(f"{args.rounds} rounds of {args.seconds:.0f} s idle under Xvfb")
    print(f"{'round':<7}{'kvmain CPU ms':>15}{'wake-ups/s':>12}{'minimal CPU ms':>16}"
          f"{'wake-ups/s':>12}{'ratio':>8}")
    ratios = []
    with idle_bar(args.build) as session:
        clock = session.start([minimal, "--clock"])
        time.sleep(SETTLE_SECONDS)
        for round_number in range(1, args.rounds + 1):
            figures = figures_over(((ours, session.bar), (theirs, clock)), args.seconds)
            (our_cpu, our_wake), (their_cpu, their_wake) = figures[ours], figures[theirs]
            ratio = our_cpu / their_cpu if their_cpu > 0 else float("inf")
            ratios.append(ratio)
            print(f"{round_number:<7}{our_cpu:>15.1f}{our_wake:>12.2f}{their_cpu:>16.1f}"
                  f"{their_wake:>12.2f}{ratio:>8.2f}", flush=True)
    missed = [n + 1 for n, r in enumerate(ratios) if r > CPU_RATIO_GOAL]
    verdict = "met in every round" if not missed else f"missed in rounds {missed}"
    print(f"CPU ratio {min(ratios):.2f} to {max(ratios):.2f} "
          f"(goal at most {CPU_RATIO_GOAL} in every round): {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
