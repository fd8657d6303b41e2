"""A copy of kvmain in a directory of its own, where it keeps KELVANTO.STP, and the small
programs that items and startup lines start."""

import os
import shutil
import subprocess
import tempfile

from x_session import spawn

STORE_NAME = "KELVANTO.STP"


def test_environment():
    """The caller's environment without what would change drives or the instance lock."""
    env = dict(os.environ)
    env.pop("KELVANTO_DRIVES", None)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


class TestDir:
    """A temporary directory for one test, removed at the end."""

    def __init__(self):
        self.path = None

    def __enter__(self):
        self.path = os.path.realpath(tempfile.mkdtemp(prefix="kv-e2e-"))
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)
        return False

    def subdir(self, *parts):
        path = os.path.join(self.path, *parts)
        os.makedirs(path, exist_ok=True)
        return path


def write_marker_program(path, marker):
    """A program that records the directory it was started in, written in one step."""
    with open(path, "w") as script:
        script.write(f'#!/bin/sh\npwd -P > "{marker}.part" && mv "{marker}.part" "{marker}"\n')
    os.chmod(path, 0o755)


def read_marker(marker):
    if not os.path.exists(marker):
        return None
    with open(marker) as recorded:
        return recorded.read().strip()


class BarProgram:
    """kvmain copied beside its store; keeps every process it starts, to end them at the end."""

    def __init__(self, test_dir, kvmain):
        self.dir = test_dir.subdir("app")
        self.path = os.path.join(self.dir, "kvmain")
        shutil.copy2(kvmain, self.path)
        # The helper that draws SVG icons and the modules (texts beyond ASCII, X extensions) are
        # looked for beside the bar.
        for beside in ("kv-svg-icons", "kv-text-shaping.so", "kv-x-extensions.so"):
            helper = os.path.join(os.path.dirname(kvmain), beside)
            if os.path.exists(helper):
                shutil.copy2(helper, os.path.join(self.dir, beside))
        self.store = os.path.join(self.dir, STORE_NAME)
        self.runtime_dir = test_dir.subdir("runtime")
        os.chmod(self.runtime_dir, 0o700)
        self.log_dir = test_dir.subdir("logs")
        self.processes = []

    def start(self, env, *args, runtime_dir=None):
        """Starts one kvmain with these arguments; its standard error goes to a file of its own.
        Its lock lives in the program's runtime directory unless another is given."""
        env = dict(env)
        env["XDG_RUNTIME_DIR"] = runtime_dir or self.runtime_dir
        log_path = os.path.join(self.log_dir, f"kvmain-{len(self.processes)}.err")
        with open(log_path, "w") as log:
            process = spawn(
                [self.path, *args], env, cwd=self.log_dir, stdout=subprocess.DEVNULL, stderr=log
            )
        process.log_path = log_path
        self.processes.append(process)
        return process

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        return False


def read_log(process):
    with open(process.log_path) as log:
        return log.read()


def wait_exit(process, timeout):
    """The exit code, or None when the process is still running after `timeout` seconds."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        return None

