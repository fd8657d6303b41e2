#!/usr/bin/env python3
"""The system calls of kvmain's idle tick: kvmain (InfoBar on, a fresh store) runs under an Xvfb
of its own beside another client, strace follows its main thread (the message loop) for a
stretch (12 s unless told), and the calls between two waits are counted. Prints the median
number of calls per tick and the calls of the most common tick, in order.

    python3 bench/idle/syscalls.py --build <build directory> [--seconds 12]
"""

import argparse
import collections
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

from idle_bar import idle_bar

# The bar's first seconds (drawing, the input method, the first samples) are not idle yet.
SETTLE_SECONDS = 4
# The waits of the message loop; a poll with no timeout of its own is a look, not a wait.
WAIT_CALLS = ("pselect6", "select", "ppoll")
CALL = re.compile(r"^([a-z0-9_]+)\((.*)")


def ticks(lines):
    """The calls between the ends of two ticks: a wait that ran to its own timeout ends one."""
    tick = []
    for line in lines:
        match = CALL.match(line)
        if match is None:
            continue
        name, rest = match.groups()
        tick.append(name)
        arguments, _, result = rest.rpartition("=")
        if name in WAIT_CALLS and "Timeout" in result and "tv_sec=0, tv_nsec=0}" not in arguments:
            yield tick
            tick = []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build directory")
    parser.add_argument("--seconds", type=float, default=12.0)
    args = parser.parse_args()
    if shutil.which("strace") is None:
        sys.exit("strace is needed")

    # Set up as run.py sets it up, so that both look at the same tick.
    with idle_bar(args.build) as session:
        trace = os.path.join(session.work, "trace")
        time.sleep(SETTLE_SECONDS)
        subprocess.run(["timeout", "-s", "INT", str(args.seconds), "strace", "-o", trace,
                        "-p", str(session.bar.pid)], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(trace) as lines:
            # The first tick is cut by the start of the trace.
            seen = list(ticks(lines))[1:]

    if not seen:
        sys.exit("no tick was seen")
    counts = [len(t) for t in seen]
    common, times = collections.Counter(tuple(t) for t in seen).most_common(1)[0]
    print(f"{len(seen)} ticks, system calls per tick: median {statistics.median(counts):g}, "
          f"least {min(counts)}, most {max(counts)}")
    print(f"the most common tick ({times} of {len(seen)}): {len(common)} calls")
    for name, n in collections.Counter(common).items():
        print(f"  {n} x {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
