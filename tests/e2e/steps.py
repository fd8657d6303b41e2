"""Runs a test's steps in order and reports each; the first failure ends the test."""

import argparse
import sys
import traceback

from screen import CheckFailed


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True, help="the kvmain program to copy and run")
    parser.add_argument("--title-extents", required=True, help="the title measuring helper")
    parser.add_argument("--x-probe", required=True, help="the helper that asks windows to close")
    return parser.parse_args()


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise CheckFailed(f"{what}: expected {expected!r}, got {actual!r}")


def run_steps(steps):
    """`steps` is a list of (description, function without arguments). Returns the exit code."""
    for description, step in steps:
        try:
            step()
        except CheckFailed as failure:
            print(f"FAIL {description}: {failure}", file=sys.stderr)
            return 1
        except Exception:
            print(f"FAIL {description}: unexpected error", file=sys.stderr)
            traceback.print_exc()
            return 1
        print(f"ok   {description}")
    return 0
