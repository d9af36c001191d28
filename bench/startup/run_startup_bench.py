#!/usr/bin/python3
"""Start-up benchmark: exec to first painted frame and resident memory, side by side.

Starts a private Xvfb with openbox and a private session bus (as a desktop session has), then
starts every program many times, interleaved (each round runs each program once, in an order
that rotates from round to round, after one unrecorded run each), and prints the medians and
their ratios to the floor, a bare Qt 6 window built beside the program (bare_qt_window).

How one run is measured, the same for every program:
  * The watcher selects SubstructureNotify on the root window and creates a DAMAGE object
    (raw rectangles) on every new top-level window the moment the server reports its creation,
    before the program can map or draw it.
  * The clock starts just before the program is spawned (exec).
  * The first top-level window that the program's own client maps (checked with the X-Resource
    extension's client PID) is the program's window; the time of the first DamageNotify on it
    after its MapNotify is "first frame". Damage on a window includes drawing into its child
    windows, so toolkits that draw in sub-windows are measured alike.
  * One second after the map, VmRSS is read from /proc/PID/status.
  * The program is then ended (SIGTERM, then SIGKILL).
A program whose toolkit has the server fill its window's background (xcalc) gets that fill as
its first frame; its own drawing follows a few milliseconds later.

Usage: /usr/bin/python3 bench/startup/run_startup_bench.py [--rounds 15] [--build DIR]
           [--only bivor ...] [--also NAME=PATH] [--raw] [--no-session-bus]
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage, res

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def now_ms():
    return time.monotonic() * 1000.0


class Server:
    """A private Xvfb with openbox on it."""

    def __init__(self, width=1280, height=1024):
        self.procs = []
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.procs.append(xvfb)
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_fd], [], [], 10)
            if not ready:
                raise RuntimeError("Xvfb did not start")
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb ended at start")
            number += chunk
        os.close(read_fd)
        self.name = ":" + number.decode().strip()
        env = dict(os.environ, DISPLAY=self.name)
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.wait_for_window_manager()
        self.bus_address = None
        self.bus_pid = None

    def start_session_bus(self):
        """Starts a private session bus, as a desktop session has one."""
        read_fd, write_fd = os.pipe()
        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_fd}"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, DISPLAY=self.name))
        os.close(write_fd)
        self.procs.append(bus)
        self.bus_pid = bus.pid
        address = b""
        while not address.endswith(b"\n"):
            ready, _, _ = select.select([read_fd], [], [], 10)
            if not ready:
                raise RuntimeError("dbus-daemon did not start")
            chunk = os.read(read_fd, 256)
            if not chunk:
                raise RuntimeError("dbus-daemon ended at start")
            address += chunk
        os.close(read_fd)
        self.bus_address = address.decode().strip()

    def wait_for_window_manager(self):
        d = xdisplay.Display(self.name)
        atom = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            prop = d.screen().root.get_full_property(atom, X.AnyPropertyType)
            if prop is not None and len(prop.value):
                self.wm_window = int(prop.value[0])
                d.close()
                return
            time.sleep(0.05)
        raise RuntimeError("openbox did not start")

    def stop(self):
        # Services the bus started for the programs (the accessibility bus, settings) are its
        # descendants; end them by their process ids before the bus itself.
        if self.bus_pid is not None:
            for pid in reversed(descendants(self.bus_pid)):
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


class Watcher:
    """Watches the X server for a program's first window and its first frame."""

    def __init__(self, server):
        self.d = xdisplay.Display(server.name)
        for ext in ("DAMAGE", "X-Resource"):
            if not self.d.has_extension(ext):
                raise RuntimeError(f"the X server lacks {ext}")
        self.d.damage_query_version()
        self.d.res_query_version()
        # Windows that end before the watcher lets go of them make DamageDestroy fail; that is
        # expected and harmless.
        self.d.set_error_handler(lambda *args: None)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damage_event = self.d.extension_event.DamageNotify
        if isinstance(self.damage_event, tuple):
            self.damage_event = self.damage_event[0]
        self.d.sync()

    def pid_of(self, window_id):
        try:
            reply = self.d.res_query_client_ids([{"client": window_id, "mask": res.LocalClientPIDMask}])
            for cid in reply.ids:
                if cid.spec.mask & res.LocalClientPIDMask and cid.value:
                    return int(cid.value[0])
        except Exception:  # the window may be gone already
            return None
        return None

    def next_event(self, deadline):
        while True:
            if self.d.pending_events():
                return self.d.next_event()
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            # pending_events() reads whatever the socket holds without blocking
            select.select([self.d.fileno()], [], [], left)

    def run(self, argv, env, timeout=20.0):
        """Starts argv; returns (first_frame_ms, map_ms, rss_kib) or raises."""
        self.drain()
        damages = {}  # window id -> damage id
        mapped = None
        map_ms = None
        frame_ms = None
        t0 = now_ms()
        proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + timeout
        try:
            while frame_ms is None:
                ev = self.next_event(deadline)
                t = now_ms()
                if ev is None:
                    raise RuntimeError(f"{argv[0]}: no frame within {timeout} s")
                if ev.type == X.CreateNotify and ev.parent == self.root and not ev.override:
                    w = ev.window
                    # Creating the damage object before the program can map the window means
                    # no drawing can slip past unseen.
                    damages[w.id] = w.damage_create(damage.DamageReportRawRectangles)
                    w.change_attributes(event_mask=X.StructureNotifyMask)
                    self.d.flush()
                elif ev.type == X.MapNotify and mapped is None and ev.window.id in damages:
                    if self.pid_of(ev.window.id) == proc.pid:
                        mapped = ev.window.id
                        map_ms = t - t0
                elif ev.type == self.damage_event and mapped is not None and ev.drawable.id == mapped:
                    frame_ms = t - t0
            # resident memory one second after the map
            wait = (t0 + map_ms + 1000.0 - now_ms()) / 1000.0
            if wait > 0:
                time.sleep(wait)
            rss = read_rss_kib(proc.pid)
            return frame_ms, map_ms, rss
        finally:
            for did in damages.values():
                try:
                    self.d.damage_destroy(did)
                except Exception:
                    pass
            stop_process(proc)
            self.d.sync()
            self.drain()

    def drain(self):
        self.d.sync()
        while self.d.pending_events():
            self.d.next_event()


def descendants(pid):
    """Returns the process ids below pid, parents before children."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except (OSError, IndexError):
            continue
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(0), []):
            found.append(child)
            todo.append(child)
    return found


def read_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for {pid}")


def stop_process(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-perf"),
                    help="build directory holding app/bivor and bench/startup/bare_qt_window")
    ap.add_argument("--only", nargs="*", help="names of the programs to run (default: all)")
    ap.add_argument("--raw", action="store_true", help="print every run")
    ap.add_argument("--no-session-bus", action="store_true",
                    help="run the programs without a session bus (the default starts a private one)")
    ap.add_argument("--also", action="append", default=[], metavar="NAME=PATH",
                    help="one more program to run in every round (for instance another build)")
    args = ap.parse_args()

    programs = [
        ("bare Qt 6 window", [os.path.join(args.build, "bench/startup/bare_qt_window")]),
        ("bivor", [os.path.join(args.build, "app/bivor")]),
        ("galculator", ["galculator"]),
        ("speedcrunch", ["speedcrunch"]),
        ("xcalc", ["xcalc"]),
    ]
    if args.only:
        programs = [p for p in programs if p[0] in args.only or p[0] == "bare Qt 6 window"]
    for extra in args.also:
        name, _, path = extra.partition("=")
        programs.append((name, [path]))
    missing = [p[1][0] for p in programs if shutil.which(p[1][0]) is None]
    if missing:
        sys.exit("missing: " + ", ".join(missing) + " (build the project; install the peers with scripts/deps)")

    server = Server()
    home = tempfile.mkdtemp(prefix="bivor-startup-home-")
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "DISPLAY": server.name,
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
        "XDG_RUNTIME_DIR": home,
    }
    results = {name: [] for name, _ in programs}
    try:
        if not args.no_session_bus:
            server.start_session_bus()
            env["DBUS_SESSION_BUS_ADDRESS"] = server.bus_address
        watcher = Watcher(server)
        # One unrecorded run each: settles the font caches and lets the peers write their first
        # configuration, which every later run then reads.
        for name, argv in programs:
            watcher.run(argv, env)
        for r in range(args.rounds):
            k = r % len(programs)
            for name, argv in programs[k:] + programs[:k]:
                frame, mapped, rss = watcher.run(argv, env)
                results[name].append((frame, mapped, rss))
                if args.raw:
                    print(f"round {r + 1:2d} {name:18s} map {mapped:7.1f} ms  frame {frame:7.1f} ms  rss {rss / 1024:6.1f} MiB",
                          flush=True)
    finally:
        server.stop()
        shutil.rmtree(home, ignore_errors=True)

    floor = programs[0][0]
    f_frame = statistics.median(x[0] for x in results[floor])
    f_rss = statistics.median(x[2] for x in results[floor]) / 1024
    bus = "no session bus" if args.no_session_bus else "private session bus"
    print(f"\nStart-up on Xvfb + openbox, {bus}, C.UTF-8, {args.rounds} interleaved rounds, medians:")
    print(f"{'program':18s} {'map ms':>8s} {'frame ms':>9s} {'x floor':>8s} {'RSS MiB':>8s} {'- floor':>8s}")
    for name, _ in programs:
        runs = results[name]
        frame = statistics.median(x[0] for x in runs)
        mapped = statistics.median(x[1] for x in runs)
        rss = statistics.median(x[2] for x in runs) / 1024
        print(f"{name:18s} {mapped:8.1f} {frame:9.1f} {frame / f_frame:8.2f} {rss:8.1f} {rss - f_rss:+8.1f}")


if __name__ == "__main__":
    main()
