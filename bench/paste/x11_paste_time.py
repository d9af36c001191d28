#!/usr/bin/python3
"""Prints how long the window takes to refuse a paste of a huge text that another program (xclip)
owns: from Ctrl+V to the moment the window answers again, told by a Ctrl+C sent right after it
(the window takes the clipboard when it gets to that key). Runs each program given on an X server
of its own (xvfb-run, xclip, xdotool and python3-xlib needed).

usage: xvfb-run -a bench/paste/x11_paste_time.py PROGRAM... [--sizes MB,...]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from Xlib import display


def clipboard_owner(d, clipboard):
    return d.get_selection_owner(clipboard)


def wait_until(what, test, limit=120):
    deadline = time.monotonic() + limit
    while not test():
        if time.monotonic() > deadline:
            sys.exit(f"timed out waiting for {what}")
        time.sleep(0.002)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="+")
    parser.add_argument("--sizes", default="1,50", help="megabytes of '1' on the clipboard")
    args = parser.parse_args()
    d = display.Display()
    clipboard = d.intern_atom("CLIPBOARD")
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, QT_QPA_PLATFORM="xcb",
                   QT_XCB_GL_INTEGRATION="none")
        for program in args.programs:
            app = subprocess.Popen([program], env=env)
            try:
                window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(app.pid)],
                                        capture_output=True, text=True, timeout=60).stdout.split()[0]
                subprocess.run(["xdotool", "windowfocus", "--sync", window], timeout=60)
                time.sleep(0.5)
                for mb in (int(s) for s in args.sizes.split(",")):
                    path = os.path.join(home, "text")
                    with open(path, "wb") as f:
                        f.write(b"1" * (mb * 1_000_000))
                    before = clipboard_owner(d, clipboard)
                    xclip = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet", path],
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    wait_until("xclip", lambda: clipboard_owner(d, clipboard) not in (before, 0))
                    theirs = clipboard_owner(d, clipboard)
                    start = time.monotonic()
                    subprocess.run(["xdotool", "key", "ctrl+v", "ctrl+c"], timeout=60)
                    wait_until("the window's answer", lambda: clipboard_owner(d, clipboard) != theirs)
                    print(f"{program}: {mb} MB refused in {time.monotonic() - start:.3f} s", flush=True)
                    xclip.kill()
                    xclip.wait()
            finally:
                app.terminate()
                app.wait()


if __name__ == "__main__":
    main()
