#!/usr/bin/python3
"""A click is never lost to a tool tip, in the real window on a real X server.

Usage: /usr/bin/python3 tool_tip_click_test.py [--launcher CMD] PROGRAM
Starts a virtual X server of its own (Xvfb) and the program on it (through CMD, e.g. wine, when
given), types 5 with a click, rests the pointer on the x² key until its tool tip is shown (a new
top-level window mapped over the keys below it), then moves onto a key the tip covers and
presses it at once, as a quick hand does. The tip counts as shown when the window's keypad shows
it: a box of changed pixels below the pointer over a key. Exits 0 when that key acted: the
display changed.
"""

import argparse
import os
import shlex
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_server import find_window, start_server, stop  # noqa: E402
from Xlib.ext import xtest


def twips(left, top, width, height):
    return (left / 15, top / 15, width / 15, height / 15)


# Places in window pixels (the control table's twips / 15).
FIVE = twips(2110, 5900, 300, 300)
SQUARE = twips(910, 6280, 300, 300)  # x², tool tip "ao quadrado (F2)"
READOUT = twips(840, 3940, 3060, 495)
# the keys right below x², any of which the tip may cover: C, AC and 0; each changes "5"
BELOW = {"C": twips(510, 6660, 700, 320), "AC": twips(1300, 6660, 300, 320), "0": twips(1730, 6660, 700, 320)}


def centre(r):
    return (int(r[0] + r[2] / 2), int(r[1] + r[3] / 2))


def wait_for(condition, seconds, step=0.05):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return None


def inner_overlap(a, b, margin=2):
    """The rectangle two rectangles share, less a margin all round, or None."""
    left, top = max(a[0], b[0]) + margin, max(a[1], b[1]) + margin
    right, bottom = min(a[0] + a[2], b[0] + b[2]) - margin, min(a[1] + a[3], b[1] + b[3]) - margin
    return (left, top, right - left, bottom - top) if left < right and top < bottom else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--launcher", default="")
    parser.add_argument("program")
    args = parser.parse_args()
    server, name = start_server()
    env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="1", QT_FONT_DPI="96",
               QT_XCB_GL_INTEGRATION="none")
    env.setdefault("XDG_RUNTIME_DIR", "/tmp")
    env.setdefault("WINEDEBUG", "-all")
    app = subprocess.Popen(shlex.split(args.launcher) + [args.program], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        d = xdisplay.Display(name)
        root = d.screen().root
        window = find_window(d, "Calculadora", time.monotonic() + 90)
        if window is None:
            print("the calculator's window did not appear")
            return 1
        origin = window.translate_coords(root, 0, 0)
        ox, oy = -origin.x, -origin.y

        def move(p):
            xtest.fake_input(d, X.MotionNotify, x=ox + p[0], y=oy + p[1])

        def click(p):
            move(p)
            xtest.fake_input(d, X.ButtonPress, 1)
            xtest.fake_input(d, X.ButtonRelease, 1)
            d.sync()

        def display():
            x, y, w, h = (int(v) for v in READOUT)
            return root.get_image(ox + x, oy + y, w, h, X.ZPixmap, 0xFFFFFFFF).data

        time.sleep(1)
        start = display()
        click(centre(FIVE))
        if not wait_for(lambda: display() != start, 20):
            print("the click on 5 did not change the display")
            return 1
        time.sleep(0.5)
        keypad_top = int(FIVE[1]) - 60  # the keypad and what lies a little above it
        width, height = window.get_geometry().width, window.get_geometry().height

        def keypad():
            return root.get_image(ox, oy + keypad_top, width, height - keypad_top, X.ZPixmap, 0xFFFFFFFF).data

        plain = keypad()

        # rest on x² until the tip shows: a box of changed pixels covering part of a key below it
        def tip_over_key():
            now = keypad()
            rows = [y for y in range(height - keypad_top) if now[y * width * 4:(y + 1) * width * 4] !=
                    plain[y * width * 4:(y + 1) * width * 4]]
            if not rows:
                return None
            columns = [x for x in range(width) if any(now[(y * width + x) * 4:(y * width + x) * 4 + 3] !=
                                                      plain[(y * width + x) * 4:(y * width + x) * 4 + 3]
                                                      for y in rows)]
            tip = (columns[0], rows[0] + keypad_top, columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1)
            if tip[2] < 30 or tip[3] < 8:
                return None
            for key, r in BELOW.items():
                overlap = inner_overlap(tip, r)
                if overlap:
                    return tip, key, centre(overlap)
            return None

        found = None
        rest = centre(SQUARE)
        for nudge in range(6):
            move((rest[0] + nudge % 2, rest[1]))
            d.sync()
            found = wait_for(tip_over_key, 4)
            if found:
                break
        if not found:
            print("no tool tip covering a key below x² was shown")
            return 1
        tip, key, target = found
        print(f"the tip shows at {tip} over {key}; pressing at {target}")
        shown = display()
        # onto the covered key and pressed at once, while the tip still stands there
        click(target)
        if not wait_for(lambda: display() != shown, 10):
            print(f"the press on {key} under the tool tip was lost: the display did not change")
            return 1
        print(f"{key} acted")
        return 0
    finally:
        stop(app, server, 10)


if __name__ == "__main__":
    sys.exit(main())
