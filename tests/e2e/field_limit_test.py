#!/usr/bin/env python3
"""A field past what it takes, under openbox: the name typed into Add Menu, a field as wide as
its name may be, stops at the field's edge and the display's bell rings for what it refused;
a long Japanese name pasted there with Ctrl+V keeps its first whole characters that fit and
rings the bell too, drawn in a face that has them. The store, read with kvdump after each
dialog's OK, holds what the field showed. The field after the paste is kept as
field-limit-paste.png for people to look at."""

import argparse
import contextlib
import json
import os
import subprocess
import sys
import threading

import screenshot
from bar_driver import command_row
from bar_program import BarProgram, TestDir, test_environment
from screen import CheckFailed, Screen, wait_until
from steps import expect, expect_equal, run_steps
from store_image import StoreImage
from x_session import WindowManager, XServer, require_tools, spawn

DIALOG = "Kelvanto! -- ADD MENU"
TYPED = "Wide" * 10
PASTED = "日本語の名前はとても長いのでこの欄には入りきりません"


class Bells:
    """The bells the display rings while the block runs, counted as they ring."""

    def __init__(self, tool, env):
        self.tool = tool
        self.env = env
        self.rung = 0

    def __enter__(self):
        self.process = spawn([self.tool, "bells"], self.env, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, text=True)
        expect_equal(self.process.stdout.readline().strip(), "listening", "the bell listener")
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        return self

    def _read(self):
        for line in self.process.stdout:
            if line.strip() == "bell":
                self.rung += 1

    def __exit__(self, *exc):
        self.process.stdin.close()
        self.process.wait(timeout=10)
        self.reader.join(timeout=10)
        return False


class Clipboard:
    """The clipboard offering a text, as a program the user copied it from does."""

    def __init__(self, tool, env, text):
        self.args = [tool, "offer", text]
        self.env = env

    def __enter__(self):
        self.process = spawn(self.args, self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             text=True)
        expect_equal(self.process.stdout.readline().strip(), "offering", "the clipboard owner")
        return self

    def __exit__(self, *exc):
        self.process.communicate("", timeout=10)
        return False


class FieldLimit:
    def __init__(self, args, server, program):
        self.args = args
        self.env = server.env
        self.screen = Screen(server.env)
        self.program = program
        StoreImage().write(program.store)

    def steps(self):
        return [
            ("the bar starts", self.bar_shown),
            ("a name typed past the field's edge stops there, with a bell", self.typed),
            ("a Japanese name pasted past the field's edge keeps what fits, with a bell",
             self.pasted),
        ]

    def menu_names(self):
        result = subprocess.run([self.args.kvdump, "--json", self.program.store],
                                capture_output=True, text=True, timeout=10)
        if result.returncode != 0:
            raise CheckFailed(f"kvdump failed: {result.stderr.strip()}")
        menus = json.loads(result.stdout)["menus"]
        # A character cut in two comes out as its bytes' escapes, which no pasted text starts with.
        return [m["szName"] for m in sorted(menus, key=lambda m: m["slot"]) if m["bInUse"]]

    def bar_shown(self):
        self.program.start(self.env)
        wait_until(lambda: self.screen.named("Kelvanto!"), "the bar")

    def open_add_menu(self):
        self.screen.key("alt+F1")
        wait_until(self.screen.unnamed_popups, "the K! popup")
        for _ in range(command_row("Add Menu") + 1):
            self.screen.key("Down")
        self.screen.key("Return")
        window = wait_until(lambda: self.screen.named(DIALOG), f"the window {DIALOG!r}")[0]
        wait_until(lambda: self.screen.focus() == window.xid, f"{DIALOG!r} to have the focus")
        return window

    def added_name(self, before):
        self.screen.key("Return")
        wait_until(lambda: not self.screen.named(DIALOG), f"{DIALOG!r} to close")
        names = wait_until(lambda: (n := self.menu_names()) != before and n, "the menu added")
        expect_equal(names[:-1], before, "the menus before the one added")
        return names[-1]

    def typed(self):
        before = self.menu_names()
        self.open_add_menu()
        with Bells(self.args.x_clipboard, self.env) as bells:
            subprocess.run(["xdotool", "type", "--delay", "20", TYPED], env=self.env, check=True,
                           timeout=30)
            # The dialog closes after the typed keys: their bells have rung.
            name = self.added_name(before)
        expect(0 < len(name) < len(TYPED) and TYPED.startswith(name),
               f"the name {name!r} is not the start of what was typed")
        # Every letter the field refused rang the bell once.
        expect_equal(bells.rung, len(TYPED) - len(name), "the bells for the refused letters")

    def pasted(self):
        before = self.menu_names()
        dialog = self.open_add_menu()
        with Clipboard(self.args.x_clipboard, self.env, PASTED), \
                Bells(self.args.x_clipboard, self.env) as bells:
            self.screen.key("ctrl+v")
            wait_until(lambda: bells.rung > 0, "a bell for the paste")
            self.keep(dialog)
            name = self.added_name(before)
        expect(0 < len(name) < len(PASTED) and PASTED.startswith(name),
               f"the name {name!r} is not the start of what was pasted")
        expect_equal(bells.rung, 1, "the bells for the paste")

    def keep(self, window):
        path = os.path.abspath("field-limit-paste.png")
        subprocess.run(["import", "-silent", "-window", window.xid, path], env=self.env, check=True,
                       timeout=30)
        print(f"     screenshot: {path}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kvmain", required=True)
    parser.add_argument("--kvdump", required=True)
    parser.add_argument("--x-clipboard", required=True)
    args = parser.parse_args()
    require_tools("Xvfb", "xdotool", "xwininfo", "import", "openbox")
    with contextlib.ExitStack() as stack:
        test_dir = stack.enter_context(TestDir())
        server = stack.enter_context(XServer(test_environment()))
        stack.enter_context(WindowManager(server.env, "openbox", test_dir.subdir("home")))
        program = stack.enter_context(BarProgram(test_dir, args.kvmain))
        return run_steps(FieldLimit(args, server, program).steps())


if __name__ == "__main__":
    sys.exit(main())
