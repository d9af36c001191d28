#!/usr/bin/python3
"""The Linux and the Windows windows side by side: both programs run on one virtual screen at 1x,
get the same keys (real clicks and key presses), and their client areas must be equal pixel for
pixel outside the text boxes of the control table, where only the glyphs may differ; inside each
text box the Windows text must carry about as much ink as the Linux text (ink.py), so captions
drawn thin or in the wrong weight fail.

    compare_windows.py DRIVER_DIR LINUX_PROGRAM WINDOWS_PROGRAM TEXT_BOXES_TOOL [--launcher wine]

On a difference it says how many pixels differ and where and which boxes' ink is off, and leaves
both shots and a map of the differences (PPM) in a folder it names. BIVOR_LOOKS_VERBOSE=1 lists
every box's ink ratio; BIVOR_LOOKS_KEEP=DIR keeps the shots in DIR even when they agree."""
import argparse
import os
import subprocess
import sys
import tempfile

import ink

# clicked keys and typed keys: entry, an operation, memory, a negative result, a decimal setting
KEYS = ["1", "2", "3", ".", "4", "5", "+", "6", "=", "M+", "k7", "k-", "k9", "k9", "kEnter",
        "SIGN", "D2", "%"]


def text_boxes(tool):
    boxes = []
    for line in subprocess.run([tool], check=True, capture_output=True, text=True).stdout.splitlines():
        name, x, y, w, h = line.split()
        boxes.append((name, int(x), int(y), int(w), int(h)))
    if not boxes:
        raise SystemExit("no text boxes from " + tool)
    return boxes


def shoot(xdriver, xs, program, launcher):
    app = xdriver.App(xs, program, locale="comma", launcher=launcher)
    app.start()
    try:
        app.run_tokens(KEYS)
        app.barrier()
        # the pointer rests outside the window, where no key is lit by it
        xs.run(["xdotool", "mousemove", "1000", "740"])
        # two shots further apart than the roller's 100 ms drop: a slow run must not catch one
        # program with its roller still up after the last printed line
        return app.window_shot(app.settle_screen(timeout=6.0, interval=0.25))
    finally:
        app.quit()
        app.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("linux")
    parser.add_argument("windows")
    parser.add_argument("boxes")
    parser.add_argument("--launcher", default="wine")
    args = parser.parse_args()
    sys.path.insert(0, args.driver)
    import xdriver

    boxes = text_boxes(args.boxes)
    with xdriver.XSession() as xs:
        linux = shoot(xdriver, xs, args.linux, [])
        windows = shoot(xdriver, xs, args.windows, [args.launcher])

    width, height = xdriver.CLIENT_W, xdriver.CLIENT_H
    masked = [[False] * width for _ in range(height)]
    for _, x, y, w, h in boxes:
        for row in range(max(y, 0), min(y + h, height)):
            for col in range(max(x, 0), min(x + w, width)):
                masked[row][col] = True
    differ = [(x, y) for y in range(height) for x in range(width)
              if not masked[y][x] and linux.pixel(x, y) != windows.pixel(x, y)]
    inside = sum(1 for y in range(height) for x in range(width)
                 if masked[y][x] and linux.pixel(x, y) != windows.pixel(x, y))
    print("%d pixels differ outside the text boxes, %d inside them" % (len(differ), inside))
    ratios, faults = ink.compare(linux, windows, boxes)
    if ratios:
        print("the text's ink on Windows is %.2fx to %.2fx the Linux text's in %d text boxes" %
              (min(ratios.values()), max(ratios.values()), len(ratios)))
    if os.environ.get("BIVOR_LOOKS_VERBOSE"):
        for label, ratio in sorted(ratios.items(), key=lambda item: item[1]):
            print("  %.2fx %s" % (ratio, label))
    for fault in faults:
        print("  " + fault)
    keep = os.environ.get("BIVOR_LOOKS_KEEP")
    if not differ and not faults and not keep:
        return 0
    out = keep or tempfile.mkdtemp(prefix="bivor-looks-")
    os.makedirs(out, exist_ok=True)
    linux.save_ppm(os.path.join(out, "linux.ppm"))
    windows.save_ppm(os.path.join(out, "windows.ppm"))
    diff = xdriver.Shot(width, height, bytearray(width * height * 3))
    for x, y in differ:
        diff.rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] = b"\xff\xff\xff"
    diff.save_ppm(os.path.join(out, "difference.ppm"))
    named = {}
    for x, y in differ:
        named.setdefault((x // 20 * 20, y // 20 * 20), 0)
        named[(x // 20 * 20, y // 20 * 20)] += 1
    for (x, y), n in sorted(named.items(), key=lambda item: -item[1])[:12]:
        print("  %4d differ in the 20x20 block at %d,%d" % (n, x, y))
    print("shots in " + out)
    return 1 if differ or faults else 0


if __name__ == "__main__":
    sys.exit(main())
