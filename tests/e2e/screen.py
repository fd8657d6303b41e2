"""What is on the test's X display (xwininfo) and the user's hands on it (xdotool)."""

import re
import subprocess
import time
from dataclasses import dataclass

POLL_INTERVAL = 0.05
DEFAULT_TIMEOUT = 10.0


class CheckFailed(Exception):
    pass


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT):
    """Polls `condition` until it returns something true; that value is the result."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise CheckFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


@dataclass(frozen=True)
class TopWindow:
    xid: str
    name: str  # "" for a window without a name
    x: int
    y: int
    width: int
    height: int
    viewable: bool
    override_redirect: bool


_CHILD_LINE = re.compile(r'^\s+(0x[0-9a-f]+) (?:"([^"]*)":|\(has no name\))', re.MULTILINE)


def _field(text, label):
    match = re.search(rf"^\s*{re.escape(label)}:\s*(\S+)", text, re.MULTILINE)
    return match.group(1) if match else ""


class Screen:
    def __init__(self, env):
        self.env = env

    def _run(self, *args):
        result = subprocess.run(
            args, env=self.env, capture_output=True, text=True, timeout=DEFAULT_TIMEOUT
        )
        return result.stdout if result.returncode == 0 else None

    def window(self, xid, name=""):
        """The state of one top-level window, or None when it is gone."""
        info = self._run("xwininfo", "-id", xid)
        if info is None:
            return None
        return TopWindow(
            xid=xid,
            name=name,
            x=int(_field(info, "Absolute upper-left X")),
            y=int(_field(info, "Absolute upper-left Y")),
            width=int(_field(info, "Width")),
            height=int(_field(info, "Height")),
            viewable=_field(info, "Map State") == "IsViewable",
            override_redirect=_field(info, "Override Redirect State") == "yes",
        )

    def top_windows(self):
        """The mapped children of the root window, top of the stack first."""
        listing = self._run("xwininfo", "-root", "-children") or ""
        found = []
        for xid, name in _CHILD_LINE.findall(listing):
            window = self.window(xid, name or "")
            if window is not None and window.viewable:
                found.append(window)
        return found

    def named(self, name):
        """Mapped top-level windows of that name; under a window manager, the frames' clients."""
        # A window that vanishes during the search makes xdotool fail; what it found still counts.
        listing = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(name)}$"],
            env=self.env,
            capture_output=True,
            text=True,
            timeout=DEFAULT_TIMEOUT,
        ).stdout
        found = []
        for number in (listing or "").split():
            window = self.window(hex(int(number)), name)
            if window is not None and window.viewable:
                found.append(window)
        return found

    def unnamed_popups(self):
        """Menu windows: mapped, override-redirect and without a name."""
        return [w for w in self.top_windows() if w.override_redirect and w.name == ""]

    def move_pointer(self, x, y):
        self._run("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y):
        self._run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def key(self, name):
        self._run("xdotool", "key", name)

    def type(self, text):
        """Types the text into the window with the keyboard focus, key by key."""
        self._run("xdotool", "type", "--delay", "20", text)

    def keydown(self, name):
        self._run("xdotool", "keydown", name)

    def keyup(self, name):
        self._run("xdotool", "keyup", name)

    def activate(self, xid):
        """Makes a window the active one and raises it, as a user's click on it in a task bar."""
        self._run("xdotool", "windowactivate", "--sync", xid)
        self._run("xdotool", "windowraise", xid)

    def move_window(self, xid, x, y):
        """Asks for a window at x, y as its program does (the window manager may adjust it)."""
        self._run("xdotool", "windowmove", xid, str(x), str(y))

    def frame_of(self, xid):
        """The child of the root that holds the window: a window manager's frame, or the window."""
        current = xid
        for _ in range(8):
            tree = self._run("xwininfo", "-id", current, "-tree") or ""
            root = re.search(r"^\s*Root window id: (0x[0-9a-f]+)", tree, re.MULTILINE)
            parent = re.search(r"^\s*Parent window id: (0x[0-9a-f]+)", tree, re.MULTILINE)
            if root is None or parent is None or int(parent.group(1), 16) == 0:
                return None
            if parent.group(1) == root.group(1):
                return current
            current = parent.group(1)
        return None

    def stacking(self):
        """Every child of the root window, mapped or not, top of the stack first."""
        listing = self._run("xwininfo", "-root", "-children") or ""
        return re.findall(r"^\s+(0x[0-9a-f]+) ", listing, re.MULTILINE)

    def above(self, upper, lower):
        """True when the window `upper` (with its frame) is stacked above the window `lower`."""
        frames = self.stacking()
        upper_frame, lower_frame = self.frame_of(upper), self.frame_of(lower)
        if upper_frame not in frames or lower_frame not in frames:
            raise CheckFailed(f"{upper} or {lower} is not on the display")
        return frames.index(upper_frame) < frames.index(lower_frame)

    def focus(self):
        """The window with the keyboard focus, as xdotool names it (a top-level client)."""
        number = (self._run("xdotool", "getwindowfocus") or "").strip()
        return hex(int(number)) if number.isdigit() else None

    def active_window(self):
        """The window the window manager calls active (_NET_ACTIVE_WINDOW), or None."""
        text = self._run("xprop", "-root", "_NET_ACTIVE_WINDOW") or ""
        match = re.search(r"# (0x[0-9a-f]+)", text)
        return match.group(1) if match and int(match.group(1), 16) != 0 else None
