"""How much ink the text of a box carries: the summed difference in brightness of its pixels from
the box's background (its most common colour), so dark text on a light key and light text on a
dark display both count, and a caption drawn thin or in the regular weight carries visibly less
than one drawn bold."""

# Ink below this (about three pixels of full black on white) counts as no text at all.
FLOOR = 3 * 255
# The Windows caption's ink may be this much lighter or heavier than the Linux caption's.
LOW, HIGH = 0.75, 1.33


def _brightness(rgb):
    r, g, b = rgb
    return (299 * r + 587 * g + 114 * b) / 1000.0


def ink(shot, x, y, w, h):
    """The ink within a box of a shot (pixels outside the shot are left out)."""
    pixels = [p for row in range(y, y + h) for p in shot.row(row, x, x + w)]
    if not pixels:
        return 0.0
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    background = _brightness(max(counts, key=counts.get))
    return sum(abs(_brightness(p) - background) for p in pixels)


def compare(linux, windows, boxes):
    """The ratio of Windows ink to Linux ink of each box with text, and the boxes whose ratio is
    outside LOW..HIGH as lines of text. Two boxes without text agree; a caption against an empty
    box does not."""
    ratios = {}
    faults = []
    seen = {}
    for name, x, y, w, h in boxes:
        seen[name] = seen.get(name, 0) + 1
        label = "%s #%d at %d,%d %dx%d" % (name, seen[name], x, y, w, h)
        a, b = ink(linux, x, y, w, h), ink(windows, x, y, w, h)
        if a < FLOOR and b < FLOOR:
            continue
        ratio = b / max(a, FLOOR)
        ratios[label] = ratio
        if not LOW <= ratio <= HIGH:
            faults.append("%s: ink %.0f on Windows, %.0f on Linux (%.2fx)" % (label, b, a, ratio))
    return ratios, faults
