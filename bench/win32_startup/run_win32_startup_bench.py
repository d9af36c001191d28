#!/usr/bin/python3
"""Windows start-up benchmark: bivor.exe against a bare Win32 window, under Wine on Xvfb.

Measures exec to first painted frame the way bench/startup/run_startup_bench.py does for the
Linux program (its Xvfb with openbox, its watcher of the X DAMAGE extension: see that script for
how a run is timed and what counts as the first frame), with both Windows programs started
through Wine, interleaved round by round after one unrecorded run each. The bare window
(bare_win32_window.exe, built beside bivor.exe) is the floor: what Wine itself needs to put a
window of the calculator's size on the screen. Wine's server stays up between runs, as Windows
does, in a prefix of the benchmark's own (made on the first run, in a temporary folder, unless
--prefix names one). With --dpi the prefix's screen is set to those dots per inch (LogPixels),
and both programs, aware of each monitor's dots per inch, open at that scale. Prints the
medians, their ratio and the size of bivor.exe.

Usage: /usr/bin/python3 bench/win32_startup/run_win32_startup_bench.py [--build build-win]
           [--rounds 15] [--prefix DIR] [--dpi 192] [--raw] [--also NAME=PATH.exe ...]
"""

import argparse
import importlib.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def load_linux_bench():
    path = os.path.join(ROOT, "bench", "startup", "run_startup_bench.py")
    spec = importlib.util.spec_from_file_location("run_startup_bench", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-win"),
                    help="cross build holding win32/bivor.exe and bench/win32_startup/bare_win32_window.exe")
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--prefix", help="Wine prefix to run in (default: a fresh one, removed afterwards)")
    ap.add_argument("--dpi", type=int, help="the screen's dots per inch (default: the prefix's, 96 in a new one)")
    ap.add_argument("--raw", action="store_true", help="print every run")
    ap.add_argument("--also", action="append", default=[], metavar="NAME=PATH",
                    help="another Windows program to time in the same rounds (a variant of bivor.exe, say)")
    args = ap.parse_args()

    wine = shutil.which("wine")
    if wine is None:
        sys.exit("wine is missing (scripts/deps test installs it)")
    bivor = os.path.join(args.build, "win32", "bivor.exe")
    bare = os.path.join(args.build, "bench", "win32_startup", "bare_win32_window.exe")
    missing = [p for p in (bivor, bare) if not os.path.exists(p)]
    if missing:
        sys.exit("missing: " + ", ".join(missing) + " (build the targets bivor and bare_win32_window)")
    programs = [("bare Win32 window", [wine, bare]), ("bivor.exe", [wine, bivor])]
    for also in args.also:
        name, _, path = also.partition("=")
        if not path or not os.path.exists(path):
            sys.exit(f"--also {also}: expected NAME=PATH to an existing program")
        programs.append((name, [wine, os.path.abspath(path)]))

    bench = load_linux_bench()
    home = tempfile.mkdtemp(prefix="bivor-win-startup-")
    prefix = args.prefix or os.path.join(home, "wineprefix")
    server = bench.Server()
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": home,
        "DISPLAY": server.name,
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
        "XDG_RUNTIME_DIR": home,
        "WINEPREFIX": prefix,
        "WINEDEBUG": "-all",
        "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe=",
    }
    results = {name: [] for name, _ in programs}
    try:
        if not os.path.isdir(os.path.join(prefix, "drive_c")):
            print(f"Making the Wine prefix {prefix} ...", flush=True)
            subprocess.run(["wineboot", "-i"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        if args.dpi:
            subprocess.run([wine, "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                            "REG_DWORD", "/d", str(args.dpi), "/f"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)
        watcher = bench.Watcher(server)
        # one unrecorded run each: Wine's server and desktop start, the font caches fill
        for name, argv in programs:
            watcher.run(argv, env, timeout=60.0)
        for r in range(args.rounds):
            k = r % len(programs)
            for name, argv in programs[k:] + programs[:k]:
                frame, damaged, mapped, rss = watcher.run(argv, env)
                results[name].append((frame, mapped, rss, damaged))
                if args.raw:
                    print(f"round {r + 1:2d} {name:18s} map {mapped:7.1f} ms  first damage {damaged:7.1f} ms"
                          f"  frame {frame:7.1f} ms  rss {rss / 1024:6.1f} MiB", flush=True)
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        server.stop()
        shutil.rmtree(home, ignore_errors=True)

    floor = programs[0][0]
    f_frame = statistics.median(x[0] for x in results[floor])
    screen = f" at {args.dpi} dpi" if args.dpi else ""
    print(f"\nStart-up under Wine on Xvfb + openbox{screen}, {args.rounds} interleaved rounds, medians:")
    print(f"{'program':18s} {'map ms':>8s} {'damage ms':>10s} {'frame ms':>9s} {'x floor':>8s} {'RSS MiB':>8s}")
    for name, _ in programs:
        runs = results[name]
        frame = statistics.median(x[0] for x in runs)
        mapped = statistics.median(x[1] for x in runs)
        rss = statistics.median(x[2] for x in runs) / 1024
        damaged = statistics.median(x[3] for x in runs)
        print(f"{name:18s} {mapped:8.1f} {damaged:10.1f} {frame:9.1f} {frame / f_frame:8.2f} {rss:8.1f}")
    print(f"\nbivor.exe: {os.path.getsize(bivor) / 1e6:.2f} MB ({os.path.getsize(bivor)} bytes)")


if __name__ == "__main__":
    main()
