#!/usr/bin/env python3
"""Start-up of kvmain against the least FLTK bar (kv_minimal_bar) and the floor (kv_floor_bar,
a bare Xlib window drawing one line of core-font text), under an Xvfb of their own.

For each program, over several interleaved rounds (the order turns each round): the time from
exec until its bar window is mapped, the time until its first drawing shows in it, and its
resident memory (VmRSS) two seconds later, all taken by kv_map_timer in the same way. Prints
the medians side by side and how they stand against the goals: exec until drawn at most 3 times
the floor's, a median start-up (exec until mapped) at most 1.3 times the minimal bar's, and at
most 3 MB more resident memory than the minimal bar.

    python3 bench/startup/run.py --build <build directory> [--runs 15]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb_server import private_kvmain  # noqa: E402

START_RATIO_GOAL = 1.3
FLOOR_RATIO_GOAL = 3.0
RSS_EXTRA_GOAL_MB = 3.0
SETTLE_MS = 2000



def measure(timer, window_name, program, env):
    """(ms to map, ms to first drawing, resident kB) of one start."""
    result = subprocess.run(
        [timer, window_name, str(SETTLE_MS), program],
        env=env,
        capture_output=True,
        text=True,
        timeout=60,
    )
    if result.returncode != 0:
        sys.exit(f"{program}: {result.stderr.strip()}")
    mapped, drawn, kb = result.stdout.split()
    return float(mapped), float(drawn), int(kb)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build directory holding bin/")
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    timer = os.path.join(bin_dir, "kv_map_timer")
    for needed in ("kvmain", "kv_minimal_bar", "kv_floor_bar", "kv_map_timer"):
        if not os.access(os.path.join(bin_dir, needed), os.X_OK):
            sys.exit(f"{needed} is not built in {bin_dir}")
    if shutil.which("Xvfb") is None:
        sys.exit("Xvfb is not installed")

    work = tempfile.mkdtemp(prefix="kv-startup-")
    server = None
    try:
        kvmain, server, env = private_kvmain(bin_dir, work)

        programs = [
            ("kvmain", "Kelvanto!", kvmain),
            ("minimal", "Minimal Bar", os.path.join(bin_dir, "kv_minimal_bar")),
            ("floor", "Floor Bar", os.path.join(bin_dir, "kv_floor_bar")),
        ]
        # One start each that is not counted: creates kvmain's store and warms the caches.
        for _, name, path in programs:
            measure(timer, name, path, env)
        samples = {label: [] for label, _, _ in programs}
        for run in range(args.runs):
            turn = run % len(programs)
            order = programs[turn:] + programs[:turn]
            for label, name, path in order:
                samples[label].append(measure(timer, name, path, env))
            print(f"run {run + 1}/{args.runs}", file=sys.stderr)
        report(samples, args.runs)
    finally:
        if server is not None:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


def report(samples, runs):
    medians = {}
    for label, values in samples.items():
        medians[label] = [statistics.median(column) for column in zip(*values)]
    bar_ms, bar_drawn, bar_kb = medians["kvmain"]
    min_ms, min_drawn, min_kb = medians["minimal"]
    print(f"medians over {runs} runs each")
    floor_ms, floor_drawn, floor_kb = medians["floor"]
    print(f"{'':28}{'kvmain':>10}{'minimal':>10}{'floor':>10}")
    print(f"{'exec until mapped, ms':28}{bar_ms:10.1f}{min_ms:10.1f}{floor_ms:10.1f}")
    print(f"{'exec until drawn, ms':28}{bar_drawn:10.1f}{min_drawn:10.1f}{floor_drawn:10.1f}")
    print(
        f"{'resident after 2 s, MB':28}{bar_kb / 1024:10.2f}{min_kb / 1024:10.2f}"
        f"{floor_kb / 1024:10.2f}"
    )
    floor_ratio = bar_drawn / floor_drawn
    print(
        f"drawn against the floor {floor_ratio:.2f} (goal <= {FLOOR_RATIO_GOAL}): "
        + verdict(floor_ratio <= FLOOR_RATIO_GOAL)
    )
    ratio = bar_ms / min_ms
    extra = (bar_kb - min_kb) / 1024
    print(
        f"start-up ratio {ratio:.2f} (goal <= {START_RATIO_GOAL}): "
        + verdict(ratio <= START_RATIO_GOAL)
    )
    print(
        f"resident extra {extra:.2f} MB (goal <= {RSS_EXTRA_GOAL_MB} MB): "
        + verdict(extra <= RSS_EXTRA_GOAL_MB)
    )


def verdict(met):
    return "met" if met else "MISSED"


if __name__ == "__main__":
    main()
