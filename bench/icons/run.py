#!/usr/bin/env python3
"""The menus' icons against a build without them (another build directory, such as today's main
built apart), each under an Xvfb of its own, on a store of 200 items whose programs are desktop
entries with icons of their own (half PNG, half SVG) in a fixture theme.

Over interleaved rounds (the order turns each round), for each build: the start (exec until the
bar is mapped and until it is drawn, by kv_map_timer), then with the bar running a while: the
first opening of a 100-item popup (click until mapped and drawn, by kv_dialog_timer), its later
openings, and the resident memory (VmRSS) once both popups of 100 items have been drawn. Prints
the medians side by side and how they stand against the goals: the start unchanged, the first
opening within 1.5 times the other build's, later ones within 1.1 times, and at most 4 MB more
resident memory.

    python3 bench/icons/run.py --build <build directory> --base <other build directory> [--runs 7]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from store_image import StoreImage, dos_path  # noqa: E402
from x_client import viewable, visible, wait_until, xdotool  # noqa: E402
from xvfb_server import start_xvfb  # noqa: E402
from solid_png import write_png  # noqa: E402

# A popup of 100 items is some 2100 pixels high: the screen is made tall enough to show it whole,
# so that its pixels can be read.
SCREEN = "1280x2400x24"

BAR_NAME = "Kelvanto!"
MENUS = ["Applications with icons", "More applications with icons"]
ITEMS_PER_MENU = 100
LATER_OPENINGS = 5
SETTLE_S = 2.0  # the icons are read after the first drawing; time enough for that
FIRST_GOAL, LATER_GOAL, RSS_GOAL_MB = 1.5, 1.1, 4.0


def make_fixture(work):
    """A data tree (a hicolor theme, 200 entries) and the store that lists them; the data
    directory to point XDG_DATA_DIRS at."""
    data = os.path.join(work, "data")
    apps = os.path.join(data, "applications")
    theme = os.path.join(data, "icons", "hicolor")
    png_dir = os.path.join(theme, "48x48", "apps")
    svg_dir = os.path.join(theme, "scalable", "apps")
    for d in (apps, png_dir, svg_dir):
        os.makedirs(d)
    with open(os.path.join(theme, "index.theme"), "w") as index:
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps,scalable/apps\n\n"
                    "[48x48/apps]\nSize=48\nType=Fixed\n\n"
                    "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n")
    store = StoreImage()
    menus = [store.add_menu(name) for name in MENUS]
    for k in range(len(MENUS) * ITEMS_PER_MENU):
        colour = (k * 37 % 256, k * 91 % 256, k * 53 % 256)
        name = f"kvb-app{k:03d}"
        if k % 2 == 0:
            write_png(os.path.join(png_dir, name + ".png"), 48, colour)
        else:
            with open(os.path.join(svg_dir, name + ".svg"), "w") as svg:
                svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                          f"<circle cx='24' cy='24' r='20' fill='#{bytes(colour).hex()}'/></svg>")
        entry = os.path.join(apps, name + ".desktop")
        with open(entry, "w") as desktop:
            desktop.write(f"[Desktop Entry]\nType=Application\nName=App {k}\nExec=/bin/true\n"
                          f"Icon={name}\n")
        store.add_item(menus[k // ITEMS_PER_MENU], f"Application number {k}", dos_path(entry))
    return data, store


class Build:
    """One build's kvmain in a directory of its own, beside its copy of the store."""

    def __init__(self, name, bin_dir, work, store, env):
        self.name = name
        self.dir = os.path.join(work, name)
        os.makedirs(self.dir)
        self.kvmain = os.path.join(self.dir, "kvmain")
        shutil.copy2(os.path.join(bin_dir, "kvmain"), self.kvmain)
        helper = os.path.join(bin_dir, "kv-svg-icons")
        if os.path.exists(helper):
            shutil.copy2(helper, os.path.join(self.dir, "kv-svg-icons"))
        store.write(os.path.join(self.dir, "KELVANTO.STP"))
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(env, XDG_RUNTIME_DIR=runtime)
        self.samples = {"mapped": [], "drawn": [], "first": [], "later": [], "rss": []}


def start_round(map_timer, build):
    result = subprocess.run([map_timer, BAR_NAME, "500", build.kvmain], env=build.env,
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        sys.exit(f"{build.name}: {result.stderr.strip()}")
    mapped, drawn = result.stdout.split()[:2]
    build.samples["mapped"].append(float(mapped))
    build.samples["drawn"].append(float(drawn))


def timed_popup(popup_timer, env, x):
    xdotool(env, "mousemove", str(x), "8")
    result = subprocess.run([popup_timer, "--popup"], env=env, capture_output=True, text=True,
                            timeout=30)
    if result.returncode != 0:
        sys.exit(result.stderr.strip())
    fields = result.stdout.split()
    xdotool(env, "key", "Escape")
    wait_until(lambda: not viewable(env, fields[2]), "the popup to close")
    return float(fields[1])


def popup_round(popup_timer, build, title_x):
    bar = subprocess.Popen([build.kvmain], env=build.env, cwd=build.dir,
                           stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: visible(build.env, BAR_NAME), "the bar")
        time.sleep(SETTLE_S)
        build.samples["first"].append(timed_popup(popup_timer, build.env, title_x[0]))
        later = [timed_popup(popup_timer, build.env, title_x[0]) for _ in range(LATER_OPENINGS)]
        build.samples["later"].append(statistics.median(later))
        timed_popup(popup_timer, build.env, title_x[1])
        time.sleep(0.5)
        with open(f"/proc/{bar.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    build.samples["rss"].append(int(line.split()[1]))
    finally:
        bar.kill()
        bar.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the build with icons")
    parser.add_argument("--base", required=True, help="the build to hold it against")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    bin_dir = os.path.join(args.build, "bin")
    map_timer = os.path.join(bin_dir, "kv_map_timer")
    popup_timer = os.path.join(bin_dir, "kv_dialog_timer")
    for needed in (map_timer, popup_timer, os.path.join(bin_dir, "kvmain"),
                   os.path.join(args.base, "bin", "kvmain")):
        if not os.access(needed, os.X_OK):
            sys.exit(f"{needed} is not built")

    work = tempfile.mkdtemp(prefix="kv-icons-")
    server = None
    try:
        data, store = make_fixture(work)
        server, display = start_xvfb(SCREEN)
        # The server names its display before it takes clients on every connection.
        wait_until(lambda: subprocess.run(["xdotool", "getdisplaygeometry"],
                                          env=dict(os.environ, DISPLAY=display),
                                          capture_output=True).returncode == 0, "the X server")
        env = dict(os.environ, DISPLAY=display, XDG_DATA_DIRS=data,
                   XDG_DATA_HOME=os.path.join(work, "user-data"), HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        env.pop("KELVANTO_DRIVES", None)
        env.pop("KELVANTO_ICONS", None)
        builds = [Build("icons", bin_dir, work, store, env),
                  Build("base", os.path.join(args.base, "bin"), work, store, env)]
        # The titles' places: "K!" is narrow, the first menu's title long.
        title_x = (80, 300)
        for build in builds:  # not counted: warms the caches
            start_round(map_timer, build)
            popup_round(popup_timer, build, title_x)
            for samples in build.samples.values():
                samples.clear()
        for run in range(args.runs):
            for build in builds if run % 2 == 0 else reversed(builds):
                start_round(map_timer, build)
                popup_round(popup_timer, build, title_x)
            print(f"run {run + 1}/{args.runs}", file=sys.stderr)
        report(builds, args.runs)
    finally:
        if server is not None:
            server.kill()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


def report(builds, runs):
    new, base = ({k: statistics.median(v) for k, v in b.samples.items()} for b in builds)
    print(f"medians over {runs} runs each")
    print(f"{'':34}{'with icons':>12}{'base':>12}{'ratio':>8}")
    rows = [("exec until mapped, ms", "mapped"), ("exec until drawn, ms", "drawn"),
            ("first 100-item popup drawn, ms", "first"), ("later openings drawn, ms", "later")]
    for label, key in rows:
        print(f"{label:34}{new[key]:12.2f}{base[key]:12.2f}{new[key] / base[key]:8.2f}")
    extra = (new["rss"] - base["rss"]) / 1024
    print(f"{'resident after 200 icons, MB':34}{new['rss'] / 1024:12.2f}{base['rss'] / 1024:12.2f}"
          f"{'':8}+{extra:.2f}")
    for label, ok in (
        (f"first opening within {FIRST_GOAL} times", new["first"] <= FIRST_GOAL * base["first"]),
        (f"later openings within {LATER_GOAL} times", new["later"] <= LATER_GOAL * base["later"]),
        (f"at most {RSS_GOAL_MB:.0f} MB more resident", extra <= RSS_GOAL_MB),
    ):
        print(f"{label}: {'met' if ok else 'MISSED'}")


if __name__ == "__main__":
    main()
