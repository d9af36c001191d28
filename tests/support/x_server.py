"""A virtual X server of a test's own, and the program's window on it, for the scripts that work
the real window through python3-xlib."""

import os
import subprocess
import sys
import time

from Xlib import X


def start_server(size="1024x768"):
    """Starts Xvfb on a free display; returns the server's process and the display's name."""
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24",
                               "-nolisten", "tcp"], pass_fds=(write_fd,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 64)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    return server, ":" + number.decode().strip()


def find_window(d, title, deadline, step=0.1):
    """The viewable top-level window titled `title` on display `d`, looked for until the
    monotonic `deadline`; None when none came."""
    while time.monotonic() < deadline:
        for w in d.screen().root.query_tree().children:
            try:
                if w.get_wm_name() == title and w.get_attributes().map_state == X.IsViewable:
                    return w
            except Exception:
                pass
        time.sleep(step)
    return None


def stop(app, server, wait=10):
    """Ends the program (killed if it has not ended within `wait` seconds) and then the server."""
    app.terminate()
    try:
        app.wait(wait)
    except subprocess.TimeoutExpired:
        app.kill()
    server.terminate()
    server.wait()
