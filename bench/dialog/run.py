#!/usr/bin/env python3
"""The item dialog's opening against the "K!" popup's, under an Xvfb of its own, and a key press
in each until what it changed is drawn again.

Each round, in turn: a click on "K!" until its popup is mapped and drawn, then a click on its
"Add Item" row until the item dialog is mapped and drawn (the dialog then closes with Escape).
Both are timed by kv_dialog_timer in the same way, from the click the server saw. Prints the
medians side by side and how they stand against the goal: the dialog within 3 times the popup.
Then, each key round: Down in the open "K!" popup until its highlight has moved on the screen,
and Tab in the item dialog (through the dialog manager) until the focus is drawn on the next
control, both from the key press the server saw.

    python3 bench/dialog/run.py --build <build directory> [--runs 30]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from x_client import viewable, visible, wait_until, xdotool  # noqa: E402
from xvfb_server import private_kvmain  # noqa: E402

RATIO_GOAL = 3.0
DIALOG_NAME = "Kelvanto! -- Add Item"
BAR_NAME = "Kelvanto!"
COMMAND_ROWS = 13  # the rows of the "K!" popup; "Add Item" is the first


def timed_click(timer, env, x, y, target):
    """(ms to map, ms to drawn, window id, x, y, width, height) of one click at x, y."""
    xdotool(env, "mousemove", str(x), str(y))
    result = subprocess.run(
        [timer, *target], env=env, capture_output=True, text=True, timeout=30
    )
    if result.returncode != 0:
        sys.exit(result.stderr.strip())
    fields = result.stdout.split()
    return [float(fields[0]), float(fields[1]), fields[2]] + [int(f) for f in fields[3:]]


def round_trip(timer, env):
    """One popup and one dialog timing; leaves the bar as it found it."""
    # On "K!", near the top of the menu line: the InfoBar strip may stand under it.
    popup = timed_click(timer, env, 8, 8, ["--popup"])
    _, _, _, px, py, pw, ph = popup
    dialog = timed_click(
        timer, env, px + pw // 2, py + ph // (2 * COMMAND_ROWS), ["--name", DIALOG_NAME]
    )
    # No window manager gives the dialog the keyboard: the script does.
    xdotool(env, "windowfocus", "--sync", dialog[2], "key", "Escape")
    wait_until(lambda: not visible(env, DIALOG_NAME), "the dialog to close")
    return popup[:2], dialog[:2]


def timed_key(timer, env, key, window):
    result = subprocess.run(
        [timer, "--key", key, window], env=env, capture_output=True, text=True, timeout=30
    )
    if result.returncode != 0:
        sys.exit(result.stderr.strip())
    return float(result.stdout.split()[0])


def key_round(timer, env):
    """One key press in the popup and one in the dialog; leaves the bar as it found it."""
    popup = timed_click(timer, env, 8, 8, ["--popup"])
    in_popup = timed_key(timer, env, "Down", popup[2])
    xdotool(env, "key", "Escape")
    wait_until(lambda: not viewable(env, popup[2]), "the popup to close")
    popup = timed_click(timer, env, 8, 8, ["--popup"])
    _, _, _, px, py, pw, ph = popup
    dialog = timed_click(
        timer, env, px + pw // 2, py + ph // (2 * COMMAND_ROWS), ["--name", DIALOG_NAME]
    )
    xdotool(env, "windowfocus", "--sync", dialog[2])
    in_dialog = timed_key(timer, env, "Tab", dialog[2])
    xdotool(env, "key", "Escape")
    wait_until(lambda: not visible(env, DIALOG_NAME), "the dialog to close")
    return in_popup, in_dialog


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build directory holding bin/")
    parser.add_argument("--runs", type=int, default=30)
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    timer = os.path.join(bin_dir, "kv_dialog_timer")
    for needed in ("kvmain", "kv_dialog_timer"):
        if not os.access(os.path.join(bin_dir, needed), os.X_OK):
            sys.exit(f"{needed} is not built in {bin_dir}")
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is not installed")

    work = tempfile.mkdtemp(prefix="kv-dialog-")
    server = bar = None
    try:
        kvmain, server, env = private_kvmain(bin_dir, work)
        bar = subprocess.Popen([kvmain], env=env, cwd=work, stderr=subprocess.DEVNULL)
        wait_until(lambda: visible(env, BAR_NAME), "the bar")
        round_trip(timer, env)  # not counted: warms the caches
        samples = {"popup": [], "dialog": []}
        for run in range(args.runs):
            popup, dialog = round_trip(timer, env)
            samples["popup"].append(popup)
            samples["dialog"].append(dialog)
            print(f"run {run + 1}/{args.runs}", file=sys.stderr)
        report(samples, args.runs)
        keys = {"popup": [], "dialog": []}
        key_round(timer, env)  # not counted
        for run in range(args.runs):
            in_popup, in_dialog = key_round(timer, env)
            keys["popup"].append(in_popup)
            keys["dialog"].append(in_dialog)
            print(f"key run {run + 1}/{args.runs}", file=sys.stderr)
        report_keys(keys, args.runs)
    finally:
        for process in (bar, server):
            if process is not None:
                process.kill()
                process.wait()
        shutil.rmtree(work, ignore_errors=True)


def report(samples, runs):
    medians = {k: [statistics.median(c) for c in zip(*v)] for k, v in samples.items()}
    popup_mapped, popup_drawn = medians["popup"]
    dialog_mapped, dialog_drawn = medians["dialog"]
    print(f"medians over {runs} runs each")
    print(f"{'':26}{'K! popup':>12}{'item dialog':>13}")
    print(f"{'click until mapped, ms':26}{popup_mapped:12.2f}{dialog_mapped:13.2f}")
    print(f"{'click until drawn, ms':26}{popup_drawn:12.2f}{dialog_drawn:13.2f}")
    ratio = dialog_drawn / popup_drawn
    verdict = "met" if ratio <= RATIO_GOAL else "MISSED"
    print(f"dialog / popup until drawn {ratio:.2f} (goal <= {RATIO_GOAL:.0f}): {verdict}")


def report_keys(keys, runs):
    popup = statistics.median(keys["popup"])
    dialog = statistics.median(keys["dialog"])
    print(f"key press until repainted, medians over {runs} runs each")
    print(f"{'':26}{'K! popup':>12}{'item dialog':>13}")
    print(f"{'Down / Tab, ms':26}{popup:12.2f}{dialog:13.2f}")


if __name__ == "__main__":
    main()
