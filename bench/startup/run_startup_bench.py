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
    extension's client PID) is the program's window. Damage on a window includes drawing into
    its child windows, so toolkits that draw in sub-windows are measured alike.
  * Every event is timed when the watcher reads it from the socket. "first damage" (the column
    "damage ms") is the time of the first DamageNotify on the window after its MapNotify.
  * "first frame" (the column "frame ms", the figure compared) is the first damage after which
    the window shows drawn content. Whenever the watcher has no events left to read and damage
    has come since its last look, it takes a picture of the window (GetImage, after the times
    are recorded). The damages that picture holds are exactly those the server reported before
    handling it (their sequence numbers are lower than the reply's). The server paints a
    window's background and border as boxes of one colour each, while drawing (text, pictures, a
    toolkit's whole frame) leaves its rectangle in more than one colour; so the first damage
    whose rectangle shows more than one colour in the picture, and that no later damage in the
    same picture lies inside (a box of background whose text came later counts as the text's),
    is the first frame. A window that shows no drawn content within a second of its map (the
    bare window, one colour) counts its first damage. The pictures are taken only while the
    watcher has nothing else to read and stop at the first frame, so they hardly delay the
    drawing they measure.
  * One second after the map, VmRSS is read from /proc/PID/status.
  * The program is then ended (SIGTERM, then SIGKILL).
A program whose toolkit has the server fill its window's background and borders (xcalc) gets
its first frame when its labels are drawn, a few milliseconds after that fill (its first
damage). A program that sends its frame in many rectangles (a shaped window) gets its first
frame at the first rectangle that holds drawn content.

With --scale every program runs at that many device pixels a pixel (QT_SCALE_FACTOR; the toolkits
that do not read it draw as they always do); without it at one.

Usage: /usr/bin/python3 bench/startup/run_startup_bench.py [--rounds 15] [--build DIR]
           [--only bivor ...] [--also NAME=PATH] [--raw] [--no-session-bus] [--scale 2]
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


# How long after the map a window may take to show drawn content before its first damage
# counts instead.
SETTLE_MS = 1000.0


def read_line(read_fd, who):
    """Reads the one line a starting server prints on a pipe (its display or address), then
    closes the pipe."""
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([read_fd], [], [], 10)
        if not ready:
            raise RuntimeError(f"{who} did not start")
        chunk = os.read(read_fd, 256)
        if not chunk:
            raise RuntimeError(f"{who} ended at start")
        line += chunk
    os.close(read_fd)
    return line.decode().strip()


def uniform(data, stride, x0, y0, x1, y1):
    """Tells whether the rectangle [x0, x1) x [y0, y1) of a 32-bit picture has one colour."""
    first = y0 * stride + x0 * 4
    row = data[first:first + 4] * (x1 - x0)
    for y in range(y0, y1):
        start = y * stride + x0 * 4
        if data[start:start + len(row)] != row:
            return False
    return True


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
        self.name = ":" + read_line(read_fd, "Xvfb")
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
        self.bus_address = read_line(read_fd, "dbus-daemon")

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
        # Every event is timed when the data holding it is read from the socket (the library
        # parses each read at once), also while the watcher waits for a picture's reply.
        protocol = self.d.display
        parse_response = protocol.parse_response
        parse_event = protocol.parse_event_response
        read_ms = [0.0]

        def timed_response(request):
            read_ms[0] = now_ms()
            return parse_response(request)

        def timed_event(etype):
            count = len(protocol.event_queue)
            parse_event(etype)
            if len(protocol.event_queue) > count:
                protocol.event_queue[-1].received_ms = read_ms[0]

        protocol.parse_response = timed_response
        protocol.parse_event_response = timed_event
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damage_event = self.d.extension_event.DamageNotify
        if isinstance(self.damage_event, tuple):
            self.damage_event = self.damage_event[0]
        self.d.sync()
        # The first pictures cost the watcher several milliseconds more than the later ones.
        for _ in range(3):
            self.root.get_image(0, 0, 323, 498, X.ZPixmap, 0xFFFFFFFF)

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
        """Starts argv; returns (first_frame_ms, first_damage_ms, map_ms, rss_kib) or raises."""
        self.drain()
        damages = {}  # window id -> damage id
        sizes = {}  # window id -> (width, height)
        mapped = None
        map_ms = None
        first_damage_ms = None
        frame_ms = None
        unchecked = []  # damage events on the window that no picture of it has covered yet
        t0 = now_ms()
        proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + timeout
        try:
            while frame_ms is None:
                if map_ms is not None and now_ms() > t0 + map_ms + SETTLE_MS:
                    # a window that never shows drawn content (the bare window) counts its
                    # first damage
                    frame_ms = first_damage_ms
                    if frame_ms is None:
                        raise RuntimeError(f"{argv[0]}: mapped but never drawn")
                    break
                ev = self.next_event(min(deadline, time.monotonic() + 0.05))
                if ev is None:
                    if time.monotonic() >= deadline:
                        raise RuntimeError(f"{argv[0]}: no frame within {timeout} s")
                    continue
                t = getattr(ev, "received_ms", None) or now_ms()
                if ev.type == X.CreateNotify and ev.parent == self.root and not ev.override:
                    w = ev.window
                    # Creating the damage object before the program can map the window means
                    # no drawing can slip past unseen.
                    damages[w.id] = w.damage_create(damage.DamageReportRawRectangles)
                    w.change_attributes(event_mask=X.StructureNotifyMask)
                    sizes[w.id] = (ev.width, ev.height)
                    self.d.flush()
                elif ev.type == X.ConfigureNotify and ev.window.id in sizes:
                    sizes[ev.window.id] = (ev.width, ev.height)
                elif ev.type == X.MapNotify and mapped is None and ev.window.id in damages:
                    if self.pid_of(ev.window.id) == proc.pid:
                        mapped = ev.window
                        map_ms = t - t0
                elif ev.type == self.damage_event and mapped is not None and ev.drawable.id == mapped.id:
                    if first_damage_ms is None:
                        first_damage_ms = t - t0
                    unchecked.append((t, ev.sequence_number, ev.area))
                if unchecked and not self.d.display.event_queue and not self.d.pending_events():
                    found = self.check_content(mapped, sizes[mapped.id], unchecked)
                    if found is not None:
                        frame_ms = found - t0
            # resident memory one second after the map
            wait = (t0 + map_ms + 1000.0 - now_ms()) / 1000.0
            if wait > 0:
                time.sleep(wait)
            rss = read_rss_kib(proc.pid)
            return frame_ms, first_damage_ms, map_ms, rss
        finally:
            for did in damages.values():
                try:
                    self.d.damage_destroy(did)
                except Exception:
                    pass
            stop_process(proc)
            self.d.sync()
            self.drain()

    def check_content(self, window, size, unchecked):
        """Takes a picture of window and looks in it for drawn content.

        unchecked holds (time, sequence, area) of the damage events not covered by an earlier
        picture. Returns the time of the damage that drew the content, or None; the events the
        picture covers are removed from unchecked.
        """
        width, height = size
        try:
            image = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        except Exception:  # the window may be gone or unmapped
            return None
        # The server handled the picture after every event whose sequence number is below the
        # reply's: those damages are in it, the later ones are not.
        serial = image.sequence_number
        covered = [e for e in unchecked if 0 < ((serial - e[1]) & 0xFFFF) < 0x8000]
        del unchecked[:len(covered)]
        data = image.data
        stride = len(data) // height if height else 0
        if stride < width * 4:
            return None
        # The server paints a window's background and border as boxes of one colour each;
        # drawing (text, pictures, a toolkit's whole frame) leaves its rectangle in more than
        # one colour. A rectangle counts if no later damage in the same picture lies inside it
        # (a background box whose text came later is the text's, not the background's).
        boxes = []
        for t, _, area in covered:
            x0, y0 = max(area.x, 0), max(area.y, 0)
            x1, y1 = min(area.x + area.width, width), min(area.y + area.height, height)
            if x1 > x0 and y1 > y0:
                boxes.append((t, x0, y0, x1, y1))
        for i, (t, x0, y0, x1, y1) in enumerate(boxes):
            if i % 64 == 63:
                self.d.pending_events()  # reads (and so times) events that came meanwhile
            if uniform(data, stride, x0, y0, x1, y1):
                continue
            if not any(a >= x0 and b >= y0 and c <= x1 and d <= y1 for _, a, b, c, d in boxes[i + 1:]):
                return t
        return None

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
    ap.add_argument("--scale", default="1",
                    help="device pixels a window pixel (QT_SCALE_FACTOR); 1 unless given")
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
    if args.scale != "1":
        env["QT_SCALE_FACTOR"] = args.scale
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
                frame, damaged, mapped, rss = watcher.run(argv, env)
                results[name].append((frame, mapped, rss, damaged))
                if args.raw:
                    print(f"round {r + 1:2d} {name:18s} map {mapped:7.1f} ms  first damage {damaged:7.1f} ms"
                          f"  frame {frame:7.1f} ms  rss {rss / 1024:6.1f} MiB", flush=True)
    finally:
        server.stop()
        shutil.rmtree(home, ignore_errors=True)

    floor = programs[0][0]
    f_frame = statistics.median(x[0] for x in results[floor])
    f_rss = statistics.median(x[2] for x in results[floor]) / 1024
    bus = "no session bus" if args.no_session_bus else "private session bus"
    at = "" if args.scale == "1" else f", {args.scale} device pixels a pixel"
    print(f"\nStart-up on Xvfb + openbox, {bus}, C.UTF-8{at}, {args.rounds} interleaved rounds, medians:")
    print(f"{'program':18s} {'map ms':>8s} {'damage ms':>10s} {'frame ms':>9s} {'x floor':>8s} {'RSS MiB':>8s} {'- floor':>8s}")
    for name, _ in programs:
        runs = results[name]
        frame = statistics.median(x[0] for x in runs)
        mapped = statistics.median(x[1] for x in runs)
        rss = statistics.median(x[2] for x in runs) / 1024
        damaged = statistics.median(x[3] for x in runs)
        print(f"{name:18s} {mapped:8.1f} {damaged:10.1f} {frame:9.1f} {frame / f_frame:8.2f} {rss:8.1f} {rss - f_rss:+8.1f}")


if __name__ == "__main__":
    main()
