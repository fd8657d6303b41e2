#!/usr/bin/env python3
"""A popup of 100 items in mixed scripts against one of 100 ASCII items, under an Xvfb of its
own: each round a click on each title until its popup is mapped (its entries measured) and
drawn, timed by kv_dialog_timer as bench/dialog does. The mixed entries are Hebrew, Arabic,
emoji beside Latin, CJK beside Hebrew, and Latin with accents, in turn. Prints the medians side
by side and how they stand against the goal: the mixed popup within 1.5 times the ASCII one. A
popup is timed again and again, as users open the same menus; the first opening of each is
printed apart.

    python3 bench/popup/run.py --build <build directory> [--runs 30]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, ".."))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "e2e"))
from store_image import StoreImage  # noqa: E402
from x_client import viewable, visible, wait_until, xdotool  # noqa: E402
from xvfb_server import private_kvmain  # noqa: E402

RATIO_GOAL = 1.5
ITEMS = 100
MIXED = ["עברית {}", "ملف {}", "🙂 Smile {}", "中文 עברית {}", "Éditeur {}"]
TITLES = ["Plain", "Mixed"]
BAR_NAME = "Kelvanto!"
TALL_SCREEN = "1024x2800x24"


def timed_popup(timer, env, x):
    """(ms to map, ms to drawn) of a click on the title at x; the popup closes again."""
    xdotool(env, "mousemove", str(x), "8")
    result = subprocess.run([timer, "--popup"], env=env, capture_output=True, text=True,
                            timeout=30)
    if result.returncode != 0:
        sys.exit(result.stderr.strip())
    fields = result.stdout.split()
    xdotool(env, "key", "Escape")
    window = fields[2]
    wait_until(lambda: not viewable(env, window), "the popup to close")
    return float(fields[0]), float(fields[1])


def title_centres(bin_dir, env):
    """Where to click each title: the menu line tiles "K!" and the titles from x = 0, each as
    wide as the tests' title extents tool measures it (all are ASCII)."""
    tool = os.path.join(bin_dir, "kv_e2e_title_extents")
    widths = [int(w) for w in subprocess.run(
        [tool, "K!", *TITLES], env=env, capture_output=True, text=True, check=True,
        timeout=30).stdout.split()[1:]]
    centres, left = [], 0
    for width in widths:
        centres.append(left + width // 2)
        left += width
    return centres[1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build directory holding bin/")
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    timer = os.path.join(bin_dir, "kv_dialog_timer")
    for needed in ("kvmain", "kv_dialog_timer", "kv_e2e_title_extents"):
        if not os.access(os.path.join(bin_dir, needed), os.X_OK):
            sys.exit(f"{needed} is not built in {bin_dir}")

    work = tempfile.mkdtemp(prefix="kv-popup-")
    server = bar = None
    try:
        # A screen tall enough for the whole popup: FLTK places a taller one partly above it.
        kvmain, server, env = private_kvmain(bin_dir, work, TALL_SCREEN)
        store = StoreImage()
        plain, mixed = store.add_menu(TITLES[0]), store.add_menu(TITLES[1])
        for k in range(ITEMS):
            store.add_item(plain, f"Program item {k:03}", "/bin/true")
            store.add_item(mixed, MIXED[k % len(MIXED)].format(k), "/bin/true")
        store.write(os.path.join(work, "KELVANTO.STP"))
        bar = subprocess.Popen([kvmain], env=env, cwd=work, stderr=subprocess.DEVNULL)
        wait_until(lambda: visible(env, BAR_NAME), "the bar")
        lefts = title_centres(bin_dir, env)
        first = {title: timed_popup(timer, env, x) for title, x in zip(TITLES, lefts)}
        samples = {title: [] for title in TITLES}
        for run in range(args.runs):
            for title, x in zip(TITLES, lefts):
                samples[title].append(timed_popup(timer, env, x))
            print(f"run {run + 1}/{args.runs}", file=sys.stderr)
        report(first, samples, args.runs)
    finally:
        for process in (bar, server):
            if process is not None:
                process.kill()
                process.wait()
        shutil.rmtree(work, ignore_errors=True)


def report(first, samples, runs):
    medians = {t: [statistics.median(c) for c in zip(*v)] for t, v in samples.items()}
    print(f"medians over {runs} runs each, {ITEMS} items a popup")
    print(f"{'':26}{'ASCII':>10}{'mixed':>10}")
    for k, what in enumerate(["click until mapped, ms", "click until drawn, ms"]):
        print(f"{what:26}{medians['Plain'][k]:10.2f}{medians['Mixed'][k]:10.2f}")
        print(f"{'  first opening':26}{first['Plain'][k]:10.2f}{first['Mixed'][k]:10.2f}")
    ratio = medians["Mixed"][1] / medians["Plain"][1]
    verdict = "met" if ratio <= RATIO_GOAL else "MISSED"
    print(f"mixed / ASCII until drawn {ratio:.2f} (goal <= {RATIO_GOAL}): {verdict}")


if __name__ == "__main__":
    main()
