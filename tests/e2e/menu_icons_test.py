#!/usr/bin/env python3
"""Icons in the menus, under openbox, from a fixture icon theme and application folder of the
test's own: an item whose program is a desktop entry shows the entry's Icon (an SVG of the
hicolor theme), an item whose program is a plain program shows the icon named like its file (a
PNG of the pixmaps folder), an item whose program has no icon shows none, each in the popup in
front of its name. With KELVANTO_ICONS=0 the same popup shows no icon at all."""

import contextlib
import os
import sys
import time

import screenshot
from solid_png import write_png
from bar_program import read_log
from bar_setup import BarSteps, attach_driver, enter_session
from screen import CheckFailed, wait_until
from steps import expect, expect_equal, parse_arguments, run_steps
from store_image import StoreImage, dos_path
from x_session import require_tools

MENU = "Apps"
MAGENTA = (0xFF, 0x00, 0xFF)  # the desktop entry's SVG icon
GREEN = (0x00, 0xC0, 0x00)  # the program's PNG icon


class MenuIcons(BarSteps):
    def __init__(self, args, test_dir, server, program):
        super().__init__(args, server, program)
        system = test_dir.subdir("system")
        apps = test_dir.subdir("system", "applications")
        scalable = test_dir.subdir("system", "icons", "hicolor", "scalable", "apps")
        pixmaps = test_dir.subdir("system", "pixmaps")
        tools = test_dir.subdir("tools")
        with open(os.path.join(system, "icons", "hicolor", "index.theme"), "w") as index:
            index.write("[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n\n"
                        "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n")
        with open(os.path.join(scalable, "kv-magenta.svg"), "w") as svg:
            svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                      "<rect width='48' height='48' fill='#ff00ff'/></svg>")
        write_png(os.path.join(pixmaps, "kv-green.png"), 48, GREEN)
        entry = os.path.join(apps, "magenta.desktop")
        with open(entry, "w") as desktop:
            desktop.write("[Desktop Entry]\nType=Application\nName=Magenta\nExec=/bin/true\n"
                          "Icon=kv-magenta\n")
        green = os.path.join(tools, "kv-green")
        plain = os.path.join(tools, "kv-plain")
        for path in (green, plain):
            with open(path, "w") as script:
                script.write("#!/bin/sh\n")
            os.chmod(path, 0o755)
        self.env = dict(self.env)
        self.env.update(
            HOME=test_dir.subdir("user"),
            XDG_DATA_HOME=test_dir.subdir("data"),
            XDG_DATA_DIRS=system,
            XDG_CONFIG_HOME=test_dir.subdir("config"),
        )
        store = StoreImage()
        menu = store.add_menu(MENU)
        store.add_item(menu, "Magenta", dos_path(entry))
        store.add_item(menu, "Green", dos_path(green))
        store.add_item(menu, "Plain", dos_path(plain))
        store.write(program.store)

    def steps(self):
        return [
            ("each item shows its program's icon in front of its name", self.icons_drawn),
            ("with KELVANTO_ICONS=0 the popup shows none", self.icons_off),
        ]

    def start(self, env):
        process = self.program.start(env)
        try:
            self.driver = attach_driver(self.screen, self.args.title_extents, [MENU])
        except CheckFailed as failure:
            raise CheckFailed(f"{failure}: {read_log(process)!r}")
        self.driver.calibrate()
        return process

    def gutters(self, popup):
        """For each row, the colours in front of its text: the left part of the row."""
        shot = screenshot.take(self.env)
        rows = []
        for row in range(3):
            _, centre = self.driver.row_point(popup, row)
            top = centre - self.driver.row_height // 2
            box = shot.box(popup.x + 1, top + 1, popup.x + self.driver.row_height + 4,
                           top + self.driver.row_height - 1)
            rows.append(set(box))
        return rows

    def icons_drawn(self):
        process = self.start(self.env)
        popup = self.driver.open_title(MENU)
        expect_equal(self.driver.row_count(popup), 3, f"rows in the popup of {MENU!r}")

        def drawn():
            rows = self.gutters(popup)
            return rows if MAGENTA in rows[0] and GREEN in rows[1] else None

        try:
            rows = wait_until(drawn, "the icons in the popup", timeout=5)
        except CheckFailed:
            screenshot.take(self.env, "menu-icons-missing")
            raise
        screenshot.take(self.env, "menu-icons")
        expect(GREEN not in rows[0], "the entry's row shows the program's icon")
        expect(MAGENTA not in rows[1], "the program's row shows the entry's icon")
        expect(MAGENTA not in rows[2] and GREEN not in rows[2], "the row without an icon shows one")
        self.driver.close_menus()
        process.terminate()
        process.wait(10)

    def icons_off(self):
        env = dict(self.env, KELVANTO_ICONS="0")
        process = self.start(env)
        popup = self.driver.open_title(MENU)
        # Time enough for icons to be read, were they on.
        time.sleep(1.5)
        rows = self.gutters(popup)
        screenshot.take(self.env, "menu-icons-off")
        for k, colours in enumerate(rows):
            expect(MAGENTA not in colours and GREEN not in colours, f"row {k} shows an icon")
        self.driver.close_menus()
        expect(process.poll() is None, "the bar ended")


def main():
    args = parse_arguments()
    require_tools("Xvfb", "xdotool", "xwininfo", "xprop", "import", "openbox")
    with contextlib.ExitStack() as stack:
        session = enter_session(stack, args.kvmain, window_manager="openbox")
        test = MenuIcons(args, session.test_dir, session.server, session.program)
        return run_steps(test.steps())


if __name__ == "__main__":
    sys.exit(main())
