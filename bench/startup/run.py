#!/usr/bin/env python3
"""Start-up of kvmain against the least FLTK bar (kv_minimal_bar) and two floors: kv_xft_floor_bar,
a bare Xlib window drawing one line with Xft and fontconfig as the bar draws its text, and
kv_floor_bar, the same window drawing in the server's core font.

For each program, over several interleaved rounds (the order turns each round): the time from
exec until its bar window is mapped, the time until its first drawing shows in it, and its
resident memory (RSS, and PSS, which shares a library's pages among the processes mapping them)
two seconds later, all taken by kv_map_timer in the same way. Prints the minimum, median and
maximum of the times, the medians of the memory figures, the load average before and after, and
how the medians stand against the goals: exec until drawn at most 1.3 times the Xft floor's and
at most 3 times the core-font floor's, a start-up (exec until mapped) at most 1.3 times the
minimal bar's, and at most 3 MB more resident memory than the minimal bar. --compare adds other
builds of kvmain to the same rounds.

    python3 bench/startup/run.py --build <build directory> [--runs 15] [--compare LABEL=KVMAIN]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb_server import copy_shaping_module, private_kvmain  # noqa: E402

START_RATIO_GOAL = 1.3
XFT_FLOOR_RATIO_GOAL = 1.3
FLOOR_RATIO_GOAL = 3.0
RSS_EXTRA_GOAL_MB = 3.0
SETTLE_MS = 2000

def measure(timer, window_name, program, env):
    """(ms to map, ms to first drawing, RSS kB, PSS kB) of one start."""
    result = subprocess.run(
        [timer, window_name, str(SETTLE_MS), program],
        env=env,
        capture_output=True,
        text=True,
        timeout=60,
    )
    if result.returncode != 0:
        sys.exit(f"{program}: {result.stderr.strip()}")
    mapped, drawn, rss, pss = result.stdout.split()
    return float(mapped), float(drawn), int(rss), int(pss)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build directory holding bin/")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--compare", action="append", default=[], metavar="LABEL=KVMAIN",
                        help="another kvmain to start in the same rounds")
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    timer = os.path.join(bin_dir, "kv_map_timer")
    for needed in ("kvmain", "kv_minimal_bar", "kv_xft_floor_bar", "kv_floor_bar", "kv_map_timer"):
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
            ("xft floor", "Xft Floor Bar", os.path.join(bin_dir, "kv_xft_floor_bar")),
            ("floor", "Floor Bar", os.path.join(bin_dir, "kv_floor_bar")),
        ]
        for other in args.compare:
            label, _, path = other.partition("=")
            # Each beside a store of its own, as kvmain is.
            copy_dir = os.path.join(work, label)
            os.mkdir(copy_dir)
            copy = os.path.join(copy_dir, "kvmain")
            shutil.copy2(path, copy)
            copy_shaping_module(os.path.dirname(path), copy_dir)
            programs.append((label, "Kelvanto!", copy))
        load_before = os.getloadavg()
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
        report(samples, args.runs, load_before, os.getloadavg())
    finally:
        if server is not None:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


def report(samples, runs, load_before, load_after):
    labels = list(samples)
    print(f"{runs} interleaved runs each; load average before "
          + " ".join(f"{x:.2f}" for x in load_before) + ", after "
          + " ".join(f"{x:.2f}" for x in load_after))
    width = max(12, max(len(label) for label in labels) + 2)
    print(f"{'':30}" + "".join(f"{label:>{width}}" for label in labels))
    medians = {}
    for column, what in ((0, "exec until mapped, ms"), (1, "exec until drawn, ms")):
        for name, pick in (("min", min), ("median", statistics.median), ("max", max)):
            values = {label: pick(v[column] for v in samples[label]) for label in labels}
            if name == "median":
                medians[column] = values
            print(f"{what + ' ' + name:30}" + "".join(f"{values[x]:{width}.2f}" for x in labels))
    for column, what in ((2, "RSS after 2 s, MB"), (3, "PSS after 2 s, MB")):
        values = {label: statistics.median(v[column] for v in samples[label]) / 1024
                  for label in labels}
        medians[column] = values
        print(f"{what + ' median':30}" + "".join(f"{values[x]:{width}.2f}" for x in labels))
    drawn = medians[1]
    for label in [x for x in labels if x not in ("minimal", "xft floor", "floor")]:
        xft_ratio = drawn[label] / drawn["xft floor"]
        print(f"{label}: drawn against the Xft floor {xft_ratio:.2f} "
              f"(goal <= {XFT_FLOOR_RATIO_GOAL}): " + verdict(xft_ratio <= XFT_FLOOR_RATIO_GOAL))
        floor_ratio = drawn[label] / drawn["floor"]
        print(f"{label}: drawn against the core-font floor {floor_ratio:.2f} "
              f"(goal <= {FLOOR_RATIO_GOAL}): " + verdict(floor_ratio <= FLOOR_RATIO_GOAL))
        ratio = medians[0][label] / medians[0]["minimal"]
        print(f"{label}: start-up against the minimal bar {ratio:.2f} "
              f"(goal <= {START_RATIO_GOAL}): " + verdict(ratio <= START_RATIO_GOAL))
        extra = medians[2][label] - medians[2]["minimal"]
        print(f"{label}: resident beyond the minimal bar {extra:.2f} MB "
              f"(goal <= {RSS_EXTRA_GOAL_MB} MB): " + verdict(extra <= RSS_EXTRA_GOAL_MB))


def verdict(met):
    return "met" if met else "MISSED"


if __name__ == "__main__":
    main()
