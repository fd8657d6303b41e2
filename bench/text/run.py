#!/usr/bin/env python3
"""Runs kv_text_bench (a popup's 100 texts through the view's text path, ASCII against mixed
scripts) on an Xvfb of its own and says how the mixed popup stands against the goal: within 1.5
times the ASCII one.

    python3 bench/text/run.py --build <build directory>
"""

import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb_server import start_xvfb  # noqa: E402

RATIO_GOAL = 1.5


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build directory holding bin/")
    args = parser.parse_args()
    bench = os.path.join(args.build, "bin", "kv_text_bench")
    if not os.access(bench, os.X_OK):
        sys.exit(f"kv_text_bench is not built in {args.build}")
    server, display = start_xvfb()
    try:
        out = subprocess.run(
            [bench, "--benchmark_format=json", "--benchmark_repetitions=5",
             "--benchmark_report_aggregates_only=true"],
            env=dict(os.environ, DISPLAY=display), capture_output=True, text=True, check=True,
            timeout=300).stdout
    finally:
        server.kill()
        server.wait()
    medians = {b["run_name"]: b["real_time"] for b in json.loads(out)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    print("100 entries measured and drawn, medians of 5 repetitions")
    for arg, what in (("0", "drawn again"), ("1", "drawn the first time")):
        ascii_us = medians[f"BM_PopupOfAsciiEntries/{arg}"]
        mixed_us = medians[f"BM_PopupOfMixedEntries/{arg}"]
        ratio = mixed_us / ascii_us
        verdict = "met" if ratio <= RATIO_GOAL else "MISSED"
        print(f"  {what:22} ASCII {ascii_us:7.0f} us  mixed {mixed_us:7.0f} us  "
              f"mixed / ASCII {ratio:.2f} (goal <= {RATIO_GOAL}): {verdict}")


if __name__ == "__main__":
    main()
