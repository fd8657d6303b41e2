#!/usr/bin/env python3
"""Without a display kvmain says so in one line on standard error and exits with 1."""

import os
import subprocess
import sys

from bar_program import TestDir, test_environment
from screen import CheckFailed
from steps import expect, expect_equal, parse_arguments, run_steps


class NoDisplay:
    def __init__(self, kvmain, test_dir):
        self.kvmain = kvmain
        self.test_dir = test_dir
        self.result = None

    def steps(self):
        return [
            ("kvmain runs without DISPLAY", self.run_without_display),
            ("it exits with 1", self.exit_code),
            ("it writes one line on standard error and nothing else", self.one_line),
        ]

    def run_without_display(self):
        env = test_environment()
        try:
            self.result = subprocess.run(
                [self.kvmain], env=env, cwd=self.test_dir.path, capture_output=True, timeout=30
            )
        except subprocess.TimeoutExpired:
            raise CheckFailed("kvmain kept running without a display")

    def exit_code(self):
        expect_equal(self.result.returncode, 1, "exit status")

    def one_line(self):
        stderr = self.result.stderr.decode(errors="replace")
        lines = stderr.splitlines()
        expect(len(lines) == 1 and lines[0].strip(), f"standard error was {stderr!r}")
        expect(stderr.endswith("\n"), "the line on standard error is not ended")
        expect_equal(self.result.stdout, b"", "standard output")


def main():
    args = parse_arguments()
    with TestDir() as test_dir:
        return run_steps(NoDisplay(os.path.realpath(args.kvmain), test_dir).steps())


if __name__ == "__main__":
    sys.exit(main())
