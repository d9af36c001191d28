#!/usr/bin/python3
"""The name plate's hand cursor as a real X server gets it, at 1, 1.5 or 2 device pixels a pixel:
the hand drawn for the screen's ratio, its hot spot on the finger tip (9, 1 in window pixels, as
many more device pixels as the ratio makes them).

Usage: /usr/bin/python3 cursor_hot_spot_test.py PROGRAM SCALE
Starts a virtual X server of its own (Xvfb), the program on it, points at the name plate and
reads the cursor the server shows (XFIXES). Exits 0 when it is the expected one.
"""

import math
import os
import subprocess
import sys
import time

from Xlib import display as xdisplay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_server import find_window, start_server, stop  # noqa: E402

# The name plate's click area (Label5) in window pixels: 3120, 2640, 855 x 735 twips.
PLATE_CENTRE = (236, 200)
HAND_SIZE = 32
HOT_SPOT = (9, 1)


def main():
    program, scale = sys.argv[1], float(sys.argv[2])
    server, name = start_server("1600x1200")
    env = dict(os.environ, DISPLAY=name, QT_SCALE_FACTOR=sys.argv[2], QT_QPA_PLATFORM="xcb",
               QT_XCB_GL_INTEGRATION="none")
    env.setdefault("XDG_RUNTIME_DIR", "/tmp")
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        d = xdisplay.Display(name)
        d.xfixes_query_version()
        window = find_window(d, "Calculadora", time.monotonic() + 20, step=0.05)
        if window is None:
            sys.exit("the calculator's window did not appear")
        origin = window.translate_coords(d.screen().root, 0, 0)
        x = -origin.x + round(PLATE_CENTRE[0] * scale)
        y = -origin.y + round(PLATE_CENTRE[1] * scale)
        expected_size = math.ceil(HAND_SIZE * scale - 1e-9)  # rounded up, as the pictures are drawn
        expected_hot = (int(HOT_SPOT[0] * scale + 0.5), int(HOT_SPOT[1] * scale + 0.5))
        deadline = time.monotonic() + 10
        seen = None
        while time.monotonic() < deadline:
            # move a little each time: the window takes its cursor from the pointer's motion
            d.screen().root.warp_pointer(x + (int(time.monotonic() * 10) % 2), y)
            d.sync()
            time.sleep(0.1)
            image = d.xfixes_get_cursor_image(d.screen().root)
            seen = (image.width, image.height, image.xhot, image.yhot)
            if seen == (expected_size, expected_size) + expected_hot:
                print(f"at {scale}: a {image.width} x {image.height} hand, hot spot {image.xhot}, {image.yhot}")
                return 0
        print(f"at {scale}: expected a {expected_size} x {expected_size} hand with its hot spot at "
              f"{expected_hot}, the server shows {seen} (width, height, hot x, hot y)")
        return 1
    finally:
        stop(app, server, 5)


if __name__ == "__main__":
    sys.exit(main())
