"""An X server of the benchmark's own: Xvfb on a display it picks itself."""

import os
import select
import shutil
import subprocess
import sys


def start_xvfb(screen="1024x768x24"):
    """(server process, display name); a black root (-br) is what a window shows before it
    first draws."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-br"]
        + ["-nolisten", "tcp"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 15)
    number = os.read(read_end, 64).strip() if ready else b""
    os.close(read_end)
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, f":{number.decode()}"


def copy_shaping_module(bin_dir, dest):
    """kvmain looks for its modules (texts beyond ASCII, X extensions) beside itself."""
    for name in ("kv-text-shaping.so", "kv-x-extensions.so"):
        module = os.path.join(bin_dir, name)
        if os.path.exists(module):
            shutil.copy2(module, os.path.join(dest, name))


def private_kvmain(bin_dir, work, screen="1024x768x24"):
    """Copies kvmain into the work directory and starts an X server for it: kvmain keeps its
    store beside itself, so no real store is touched. (kvmain path, server, environment)."""
    kvmain = os.path.join(work, "kvmain")
    shutil.copy2(os.path.join(bin_dir, "kvmain"), kvmain)
    copy_shaping_module(bin_dir, work)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    server, display = start_xvfb(screen)
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
    env.pop("KELVANTO_DRIVES", None)
    return kvmain, server, env
