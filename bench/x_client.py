"""What the benchmarks ask of the X server they run under: xdotool, a window's state, and a wait
for a condition with a deadline."""

import subprocess
import sys
import time

TIMEOUT = 10.0


def xdotool(env, *args):
    """xdotool's standard output for these arguments, on the display of env."""
    return subprocess.run(
        ["xdotool", *args], env=env, capture_output=True, text=True, timeout=TIMEOUT
    ).stdout


def wait_until(condition, what):
    """Polls condition until it holds; ends the benchmark when it does not within TIMEOUT."""
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.02)


def viewable(env, window):
    """True while the window (an id) is mapped and all its ancestors are."""
    result = subprocess.run(
        ["xwininfo", "-id", window], env=env, capture_output=True, text=True, timeout=TIMEOUT
    )
    return result.returncode == 0 and "IsViewable" in result.stdout


def visible(env, name):
    """The ids of the viewable windows named name exactly."""
    return xdotool(env, "search", "--onlyvisible", "--name", f"^{name}$").split()
