#!/usr/bin/env python3
"""kvmain --replace: with no bar running it just starts; with one running it takes the display's
bar selection over, and the old bar, told that it lost it, ends by itself, from any environment
(another HOME and XDG_RUNTIME_DIR); a bar that does not end within 2 s is left running, and the
new one says so and ends with 1. No process is signalled by a number read from a file."""

import os
import signal
import subprocess
import sys
import time

from bar_driver import find_bar, message_box
from bar_instances import InstanceSteps, run_instance_steps
from bar_program import read_log, wait_exit
from bar_setup import other_client_step
from steps import expect, expect_equal, parse_arguments

REPLACE_WAIT = 2.0


class Replace(InstanceSteps):
    def steps(self):
        return [
            other_client_step(self.screen),
            ("--replace with no bar running just starts", self.starts_alone),
            ("--replace ends the running bar and takes its place", self.takes_place),
            ("the new bar holds the lock: a plain start says one runs", self.holds_lock),
            ("a process named in the bar's lock file is not signalled", self.lock_file_not_trusted),
            ("--replace from another HOME and runtime directory replaces", self.other_env_replaces),
            ("a bar that does not end in 2 s is left running, exit 1", self.stuck_bar_stays),
        ]

    def starts_alone(self):
        self.first = self.program.start(self.env, "--replace")
        self.bar = find_bar(self.screen)
        expect(self.first.poll() is None, "the bar ended")
        expect_equal(read_log(self.first), "", "what the bar said")

    def takes_place(self):
        old_xid = self.bar.xid
        self.second = self.program.start(self.env, "--replace")
        expect_equal(wait_exit(self.first, REPLACE_WAIT + 1), 0, "exit status of the old bar")
        self.bar = self.new_bar(old_xid)
        expect(self.second.poll() is None, "the new bar ended")
        expect(message_box(self.screen, self.bar.xid) is None, "a box on the new bar")

    def holds_lock(self):
        third = self.program.start(self.env)
        self.answer_running_box(third, "the plain start")
        expect(self.second.poll() is None, "the new bar ended")

    def other_env_replaces(self):
        with self.other_environment() as (env, runtime):
            old_xid = self.bar.xid
            newer = self.program.start(env, "--replace", runtime_dir=runtime)
            expect_equal(wait_exit(self.second, REPLACE_WAIT + 1), 0, "exit status of the old bar")
            self.bar = self.new_bar(old_xid)
            expect(newer.poll() is None, "the new bar ended")
            self.second = newer
            self.expect_one_bar()

    def lock_file_not_trusted(self):
        # Another process's number in the running bar's lock file: a replacement never signals it.
        bystander = subprocess.Popen(["sleep", "60"])
        try:
            for name in os.listdir(self.program.runtime_dir):
                if name.startswith("kvmain-") and name.endswith(".lock"):
                    with open(os.path.join(self.program.runtime_dir, name), "w") as lock:
                        lock.write(f"{bystander.pid}\n")
            newer = self.program.start(self.env, "--replace")
            expect_equal(wait_exit(self.second, REPLACE_WAIT + 1), 0, "exit status of the old bar")
            self.bar = find_bar(self.screen)
            expect(bystander.poll() is None, "the process named in the lock file was signalled")
            self.second = newer
        finally:
            bystander.kill()
            bystander.wait()

    def stuck_bar_stays(self):
        # A stopped process takes no signal: the bar neither ends nor answers.
        self.second.send_signal(signal.SIGSTOP)
        started = time.monotonic()
        fourth = self.program.start(self.env, "--replace")
        status = wait_exit(fourth, REPLACE_WAIT + 5)
        waited = time.monotonic() - started
        expect_equal(status, 1, "exit status of the refused replacement")
        expect(REPLACE_WAIT <= waited < REPLACE_WAIT + 3, f"it gave up after {waited:.1f} s")
        expect(
            "did not end within 2 s; it is left running" in read_log(fourth),
            f"what it said: {read_log(fourth)!r}",
        )
        expect(self.second.poll() is None, "the stuck bar was ended")
        window = self.screen.window(self.bar.xid)
        expect(window is not None and window.viewable, "the stuck bar's window is gone")
        self.expect_one_bar()


def main():
    args = parse_arguments()
    return run_instance_steps(
        args, lambda session: Replace(args, session.server, session.program).steps())


if __name__ == "__main__":
    sys.exit(main())
