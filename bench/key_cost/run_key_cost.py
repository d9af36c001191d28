#!/usr/bin/python3
"""Cost per key: instructions counted by callgrind for a fixed typed calculation.

Runs key_cost_driver (the real main window, offscreen) under valgrind --tool=callgrind twice:
once typing the keys the given number of times and once typing nothing. The difference,
divided by the number of keys, is what one key costs: its event, its handler, its repaint and,
for a key that prints, the roller's tick. Instruction counts do not depend on the machine's load,
so the figure repeats from run to run.

With --scale the window runs at that many device pixels a pixel (QT_SCALE_FACTOR), as on a
denser screen; without it at one (the figure the README gives).

Usage: /usr/bin/python3 bench/key_cost/run_key_cost.py [--build DIR] [--repetitions 200]
           [--keys 12+34=56*78=9/3=] [--top 25] [--scale 2]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def count(driver, repetitions, keys, out_file, scale):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8", LANG="C.UTF-8")
    env.pop("QT_SCALE_FACTOR", None)
    if scale != "1":
        env["QT_SCALE_FACTOR"] = scale
    env.setdefault("XDG_RUNTIME_DIR", tempfile.gettempdir())
    run = subprocess.run(
        ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", driver, str(repetitions), keys],
        env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"the driver failed:\n{run.stderr[-2000:]}")
    summary = re.search(r"Collected : (\d+)", run.stderr)
    if not summary:
        sys.exit("no callgrind summary in:\n" + run.stderr[-2000:])
    return int(summary.group(1)), run.stdout.strip()


def inclusive(out_file):
    listing = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out_file],
                             capture_output=True, text=True).stdout
    costs = {}
    for line in listing.splitlines():
        m = re.match(r"\s*([\d,]+) \([ \d.]+%\)\s+(.*)$", line)
        if m and "PROGRAM TOTALS" not in m.group(2):
            name = re.sub(r" \[.*\]$", "", m.group(2))
            costs[name] = max(costs.get(name, 0), int(m.group(1).replace(",", "")))
    return costs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-perf"))
    ap.add_argument("--repetitions", type=int, default=200)
    ap.add_argument("--keys", default="12+34=56*78=9/3=")
    ap.add_argument("--top", type=int, default=0,
                    help="also list the program's own functions costing most per key")
    ap.add_argument("--scale", default="1",
                    help="device pixels a window pixel (QT_SCALE_FACTOR); 1 unless given")
    args = ap.parse_args()

    driver = os.path.join(args.build, "bench", "key_cost_driver")
    if not os.path.exists(driver):
        sys.exit(f"{driver} is missing: build the target key_cost_driver")
    with tempfile.TemporaryDirectory(prefix="bivor-key-cost-") as tmp:
        base_file, run_file = os.path.join(tmp, "base.out"), os.path.join(tmp, "run.out")
        base, _ = count(driver, 0, args.keys, base_file, args.scale)
        total, said = count(driver, args.repetitions, args.keys, run_file, args.scale)
        keys = args.repetitions * len(args.keys)
        per_key = (total - base) / keys
        print(f"driver: {said}")
        print(f"instructions: {total:,} with {keys:,} keys, {base:,} without")
        at = "" if args.scale == "1" else f", at {args.scale} device pixels a pixel"
        print(f"per key: {per_key:,.0f} instructions ({args.repetitions} x \"{args.keys}\"{at})")
        if args.top:
            before, after = inclusive(base_file), inclusive(run_file)
            rows = sorted(((after.get(k, 0) - before.get(k, 0)) / keys, k) for k in after
                          if "shell::" in k and not k.startswith("=>"))
            print(f"\nper key, inclusive, the program's own functions:")
            seen = set()
            for cost, name in reversed(rows):
                short = re.sub(r"^.*?(shell::\S+?)\(.*$", r"\1", name)
                if short in seen:
                    continue
                seen.add(short)
                print(f"{cost:10,.0f}  {short}")
                if len(seen) >= args.top:
                    break


if __name__ == "__main__":
    main()
