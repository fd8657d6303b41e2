"""Driving the bar as a user does: click a title, see its popup, click a row.

Title extents are computed the way the bar lays them out ("K!" from x = 0, each title its text
width plus 16). Popup rows are found from the popups themselves: the "K!" popup has a known
number of rows, which gives the row height and the frame around the rows.
"""

import subprocess
from dataclasses import dataclass

from screen import CheckFailed, wait_until
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, same_client

BAR_NAME = "Kelvanto!"
COMMAND_TITLE = "K!"
# The "K!" popup's rows, separators not counted; the submenu is "Exit".
COMMAND_ROWS = [
    "Add Item",
    "Add Menu",
    "Edit Menu",
    "Delete Menu",
    "Setup Kelvanto!",
    "Set Startup",
    "Stay On Top",
    "Menu At Bottom",
    "Run Program",
    "InfoBar",
    "Exit",
    "HELP!",
    "About Kelvanto!",
]
# Far right, half-way down: no popup and no bar is ever there.
OFF_MENU_POINT = (SCREEN_WIDTH - 10, SCREEN_HEIGHT // 2)
EXIT_ROWS = ["Exit Windows", "Restart Windows", "Reboot System", "Exit Kelvanto!"]


def command_row(name):
    return COMMAND_ROWS.index(name)


@dataclass(frozen=True)
class Extent:
    title: str
    left: int
    right: int

    @property
    def centre(self):
        return (self.left + self.right) // 2


def measure_titles(extents_tool, env, titles):
    """Font height, and the extents of "K!" and then of `titles`, tiled from x = 0."""
    texts = [COMMAND_TITLE] + list(titles)
    output = subprocess.run(
        [extents_tool, *texts], env=env, capture_output=True, text=True, check=True, timeout=10
    ).stdout.split()
    font_height, widths = int(output[0]), [int(w) for w in output[1:]]
    extents, left = [], 0
    for text, width in zip(texts, widths):
        extents.append(Extent(text, left, left + width))
        left += width
    return font_height, extents


def find_bar(screen):
    """The bar window: named like the bar and as wide as the screen."""

    def full_width_bar():
        bars = [w for w in screen.named(BAR_NAME) if w.width == SCREEN_WIDTH]
        return bars[0] if len(bars) == 1 else None

    return wait_until(full_width_bar, "the bar window to be mapped")


def message_box(screen, bar_xid):
    """A message box of the program: captioned like the bar, but not the bar."""
    boxes = [w for w in screen.named(BAR_NAME) if w.xid != bar_xid]
    return boxes[0] if boxes else None


class BarDriver:
    def __init__(self, screen, bar, font_height, extents):
        self.screen = screen
        self.bar_xid = bar.xid
        self.font_height = font_height
        self.extents = {e.title: e for e in extents}
        self.row_height = None
        self.frame = None

    def bar(self):
        window = self.screen.window(self.bar_xid, BAR_NAME)
        if window is None or not window.viewable:
            raise CheckFailed("the bar window is gone")
        return window

    def title_point(self, title):
        """The centre of a title on the menu line."""
        bar = self.bar()
        # The menu line is the font's height plus 6; a strip may stand under it in the window.
        return self.extents[title].centre, bar.y + (self.font_height + 6) // 2

    def open_title(self, title):
        """Clicks the title at the centre of its extent and returns the popup that opens."""
        self.close_menus()
        self.screen.click(*self.title_point(title))
        return wait_until(self._single_popup, f"the popup of {title!r} to open")

    def popups(self):
        """The bar's open menu windows; a window manager's own (fluxbox's toolbar) do not count."""
        return [w for w in self.screen.unnamed_popups() if same_client(w.xid, self.bar_xid)]

    def _single_popup(self):
        popups = self.popups()
        return popups[0] if len(popups) == 1 else None

    def calibrate(self):
        """Row height and frame from the "K!" popup, whose rows are known."""
        popup = self.open_title(COMMAND_TITLE)
        rows = len(COMMAND_ROWS)
        self.row_height = popup.height // rows
        self.frame = popup.height - rows * self.row_height
        self.close_menus()
        if not self.font_height < self.row_height <= self.font_height + 10:
            raise CheckFailed(
                f"popup rows are {self.row_height} px high for a font of {self.font_height} px"
            )
        return popup

    def row_count(self, popup):
        inner = popup.height - self.frame
        if inner < 0 or inner % self.row_height != 0:
            raise CheckFailed(f"a popup {popup.height} px high holds no whole number of rows")
        return inner // self.row_height

    def row_point(self, popup, row):
        y = popup.y + self.frame // 2 + row * self.row_height + self.row_height // 2
        return popup.x + popup.width // 2, y

    def choose(self, popup, row):
        """Clicks a row of an open popup; the menus close."""
        self.screen.click(*self.row_point(popup, row))
        wait_until(lambda: not self.popups(), "the menus to close")

    def open_submenu(self, popup, row):
        """Rests the pointer on a submenu row and returns the submenu that opens beside it."""
        self.screen.move_pointer(*self.row_point(popup, row))

        def submenu():
            others = [w for w in self.popups() if w.xid != popup.xid]
            return others[0] if len(others) == 1 else None

        found = wait_until(submenu, "the submenu to open")
        # Into the submenu along its first row, so the parent row stays the open one.
        first_x, first_y = self.row_point(found, 0)
        self.screen.move_pointer(first_x, first_y)
        return found

    def open_exit_submenu(self):
        popup = self.open_title(COMMAND_TITLE)
        return self.open_submenu(popup, command_row("Exit"))

    def exit_entries(self):
        """How many entries the Exit submenu holds; the menus are closed again."""
        rows = self.row_count(self.open_exit_submenu())
        self.close_menus()
        return rows

    def choose_exit(self, entry):
        """Chooses an entry of the Exit submenu."""
        self.choose(self.open_exit_submenu(), EXIT_ROWS.index(entry))

    def close_menus(self):
        """Clicks beside every menu, which closes them (Escape could reach the bar itself)."""

        def closed():
            if not self.popups():
                return True
            self.screen.click(*OFF_MENU_POINT)
            return False

        wait_until(closed, "the menus to close")
