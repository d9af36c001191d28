#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file (.ico), each entry kept as PNG, which Windows
reads at every size: make_ico.py out.ico icon_16.png icon_32.png ... (sizes up to 256)."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main(out, pictures):
    entries = []
    for path in pictures:
        with open(path, "rb") as f:
            data = f.read()
        w, h = png_size(data)
        if w > 256 or h > 256:
            raise SystemExit("%s: %dx%d is larger than an icon entry holds" % (path, w, h))
        entries.append((w, h, data))
    entries.sort(key=lambda e: e[0])
    header = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    directory = b""
    for w, h, data in entries:
        # 0 stands for 256 in the one-byte sizes
        directory += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + directory + b"".join(d for _, _, d in entries))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2:])
