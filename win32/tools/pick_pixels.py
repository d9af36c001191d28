#!/usr/bin/env python3
"""Keeps the pictures of one scale in a window pixels source made by tools/pixel_embed:
pick_pixels.py <window_pixels.cpp> <out.cpp> [--scale 1]

The Windows program compiles in the pictures at scale 1 only: as pixels, the pictures drawn for
denser screens would quadruple the program's size, so they travel as the PNGs they are
(resources decoded when a screen asks for them, win32/dense_pictures.*). Fails, writing nothing, on a source it does not recognise; leaves an
output that is already the same untouched."""
import argparse
import re
import sys

DECLARATION = re.compile(r"^(?:\w+|alignas\(\d+\)) const char (kPixels\d+)\[\] =$")
ENTRY = re.compile(r'^\s*\{"[^"]+", \d+, \d+, (?:true|false), (kPixels\d+), ([0-9.]+)\},$')


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("source")
    ap.add_argument("out")
    ap.add_argument("--scale", type=float, default=1.0)
    args = ap.parse_args()
    with open(args.source, encoding="utf-8") as f:
        lines = f.read().split("\n")

    # the arrays: each from its declaration to the line before the next one or the namespace end
    starts = [(i, DECLARATION.match(line).group(1)) for i, line in enumerate(lines) if DECLARATION.match(line)]
    end_of_arrays = next((i for i, line in enumerate(lines) if line == "}  // namespace"), None)
    entries = [(i, ENTRY.match(line)) for i, line in enumerate(lines) if ENTRY.match(line)]
    if not starts or end_of_arrays is None or not entries or end_of_arrays < starts[-1][0]:
        sys.exit("pick_pixels: %s is not a pixels source made by pixel_embed" % args.source)
    keep = {m.group(1) for _, m in entries if float(m.group(2)) == args.scale}
    if not keep:
        sys.exit("pick_pixels: no picture at scale %g in %s" % (args.scale, args.source))

    out = lines[:starts[0][0]]
    bounds = [s[0] for s in starts[1:]] + [end_of_arrays]
    for (begin, name), end in zip(starts, bounds):
        if name in keep:
            out += lines[begin:end]
    dropped_entries = {i for i, m in entries if m.group(1) not in keep}
    out += [line for i, line in enumerate(lines[end_of_arrays:], start=end_of_arrays) if i not in dropped_entries]
    text = "\n".join(out)
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return  # unchanged: the build need not compile it again
    except OSError:
        pass
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
