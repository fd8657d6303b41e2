"""kvmain set up to idle, as both idle scripts look at it: an Xvfb of its own, another client
first (so that kvmain is not the session's shell), then kvmain from a private copy with a fresh
store (the InfoBar on with six gauges)."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from xvfb_server import copy_shaping_module, start_xvfb  # noqa: E402


class IdleSession:
    def __init__(self, work, env):
        self.work = work
        self.env = env
        self.processes = []
        self.bar = None

    def start(self, argv, **options):
        """Starts another program on the session's display; it is ended with the session."""
        process = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **options)
        self.processes.append(process)
        return process


@contextlib.contextmanager
def idle_bar(build):
    """The session with kvmain started in it; everything ends afterwards."""
    work = tempfile.mkdtemp(prefix="kv-idle-")
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=work)
    env.pop("KELVANTO_DRIVES", None)
    session = IdleSession(work, env)
    try:
        session.start(["xmessage", "-geometry", "+400+400", "other"])
        time.sleep(1)
        kvmain = os.path.join(work, "kvmain")
        shutil.copy2(os.path.join(build, "bin", "kvmain"), kvmain)
        copy_shaping_module(os.path.join(build, "bin"), work)
        session.bar = session.start([kvmain], cwd=work)
        yield session
    finally:
        for p in session.processes:
            p.terminate()
        for p in session.processes:
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
