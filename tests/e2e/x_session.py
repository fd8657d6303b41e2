"""A private X server per test, and children that cannot outlive the test.

Each test starts its own Xvfb on a display number that the server picks itself (-displayfd),
so tests never meet each other's windows, and stops it at the end however the test ends.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys

from screen import wait_until

SKIP_RETURN_CODE = 77
SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
START_TIMEOUT = 15.0
# With room for 256 clients the server hands each client the ids that agree above the lowest
# 21 bits; that tells a program's windows from a window manager's.
MAX_CLIENTS = 256
CLIENT_ID_SHIFT = 21

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # A test killed by its timeout must not leave servers or bars behind.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def require_tools(*names):
    """Stops the test when a tool is missing: a failure on CI, a skip elsewhere."""
    missing = [name for name in names if shutil.which(name) is None]
    if not missing:
        return
    packages = "xvfb, xdotool and x11-utils"
    if os.environ.get("CI") == "true":
        print(f"FAIL: {', '.join(missing)} not found; CI needs {packages}", file=sys.stderr)
        sys.exit(1)
    print(f"SKIP: {', '.join(missing)} not found (install {packages})", file=sys.stderr)
    sys.exit(SKIP_RETURN_CODE)


def spawn(args, env, **options):
    """Starts a child that is killed when the test process dies."""
    return subprocess.Popen(args, env=env, preexec_fn=_die_with_parent, **options)


def stop(process, grace=5.0):
    """Ends a child we started: SIGTERM, then SIGKILL if it lingers. Returns its exit code."""
    if process.poll() is not None:
        return process.returncode
    process.terminate()
    try:
        return process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait()


class XServer:
    """Xvfb on a free display; `env` is the environment that reaches it."""

    def __init__(self, base_env):
        self.process = None
        self.display = None
        self.env = dict(base_env)

    def __enter__(self):
        read_end, write_end = os.pipe()
        try:
            self.process = spawn(
                self.command(write_end),
                self.env,
                pass_fds=(write_end,),
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            )
        finally:
            os.close(write_end)
        try:
            number = self._read_display_number(read_end)
        finally:
            os.close(read_end)
        if number is None:
            self.__exit__(None, None, None)
            raise RuntimeError("Xvfb did not report a display number")
        self.display = f":{number}"
        self.env["DISPLAY"] = self.display
        # A test's first client must find the server taking clients: on a fresh, busy machine a
        # first client has twice failed to reach a server that had named its display.
        try:
            wait_until(self._takes_a_client, "Xvfb to take a client", timeout=START_TIMEOUT)
        except Exception:
            self.__exit__(None, None, None)
            raise
        return self

    def _takes_a_client(self):
        probe = subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=START_TIMEOUT)
        return probe.returncode == 0

    def command(self, write_end):
        """The server's command line; it writes its display number to write_end."""
        return [
            "Xvfb",
            "-displayfd",
            str(write_end),
            "-screen",
            "0",
            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24",
            "-nolisten",
            "tcp",
            "-noreset",
            "-maxclients",
            str(MAX_CLIENTS),
        ]

    def _read_display_number(self, fd):
        text = b""
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], START_TIMEOUT)
            if not ready:
                return None
            chunk = os.read(fd, 64)
            if not chunk:
                return None
            text += chunk
        return int(text.strip())

    def __exit__(self, *exc):
        if self.process is not None:
            stop(self.process)
        return False


class XMessage:
    """An xmessage window of the test's own, with these arguments; it ends with the test."""

    def __init__(self, env, *args):
        self.env = env
        self.args = list(args)
        self.process = None

    def __enter__(self):
        self.process = spawn(
            ["xmessage", *self.args],
            self.env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        return self

    def __exit__(self, *exc):
        stop(self.process)
        return False


class OtherClient(XMessage):
    """Another program's window on the display, so that kvmain is not the session's first."""

    NAME = "xmessage"

    def __init__(self, env):
        super().__init__(env, "-geometry", "+400+400", "another client")

    @classmethod
    def wait_shown(cls, screen):
        """Waits until the other client's window is on the display. The first program of a fresh,
        busy machine may take well over the usual wait to show its window."""
        wait_until(lambda: screen.named(cls.NAME), "the other client's window", timeout=30)


# What a window manager finds in its home: fluxbox would otherwise set its style's wallpaper
# through a helper that opens a message window of its own when it cannot.
_HOME_FILES = {
    "fluxbox": {".fluxbox/overlay": "background: none\n"},
    # Without a file of its own i3 would run its wizard or the system's file with a bar.
    "i3": {".config/i3/config": "font pango:DejaVu Sans 9\nfocus_follows_mouse no\n"},
}


class WindowManager:
    """A window manager on the test's display, with a home of its own so that no user setting
    reaches it; `kill` ends it the hard way, leaving its root properties behind."""

    def __init__(self, env, name, home):
        self.env = dict(env)
        self.env["HOME"] = home
        self.env.pop("XDG_CONFIG_HOME", None)
        self.name = name
        self.process = None
        for path, text in _HOME_FILES.get(name, {}).items():
            os.makedirs(os.path.dirname(os.path.join(home, path)), exist_ok=True)
            with open(os.path.join(home, path), "w") as written:
                written.write(text)

    def __enter__(self):
        self.start()
        return self

    def start(self):
        self.process = spawn(
            [self.name], self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        wait_until(self.running, f"{self.name} to manage the display")

    def running(self):
        """True when the root names a check window that names itself."""
        root = _xprop(self.env, "-root", "_NET_SUPPORTING_WM_CHECK")
        check = _window_id(root)
        return check is not None and _window_id(
            _xprop(self.env, "-id", check, "_NET_SUPPORTING_WM_CHECK")
        ) == check

    def kill(self):
        self.process.kill()
        self.process.wait()

    def __exit__(self, *exc):
        stop(self.process)
        return False


def same_client(xid, other):
    """True when two windows were made by one client (program) of the display."""
    return int(xid, 16) >> CLIENT_ID_SHIFT == int(other, 16) >> CLIENT_ID_SHIFT


def _xprop(env, *args):
    result = subprocess.run(["xprop", *args], env=env, capture_output=True, text=True, timeout=10)
    return result.stdout if result.returncode == 0 else ""


def _window_id(text):
    words = text.split()
    return words[-1] if words and words[-1].startswith("0x") else None


def root_property(env, name):
    """The root window's property as xprop prints it after the '=', or ""."""
    text = _xprop(env, "-root", name)
    return text.split("=", 1)[1].strip() if "=" in text else ""


def taken_on(env, xid):
    """True when a window manager has taken the window on and shows it (WM_STATE Normal)."""
    return "window state: Normal" in _xprop(env, "-id", xid, "WM_STATE")


def window_property(env, xid, name):
    text = _xprop(env, "-id", xid, name)
    return text.split("=", 1)[1].strip() if "=" in text else ""
