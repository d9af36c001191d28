#!/usr/bin/env python3
"""bivor.exe's command line under Wine, with no display: help and version answer on standard
output and exit 0, a wrong option is told on standard error and exits 2, without a window.

    check_command_line.py <wine> <bivor.exe> <version>
"""
import os
import subprocess
import sys
import tempfile


def run(wine, program, args):
    # files, not pipes: Wine's background processes keep inherited pipes open after the program ends
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        status = subprocess.run([wine, program] + args, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=err, timeout=120).returncode
        out.seek(0)
        err.seek(0)
        return status, out.read().decode("utf-8", "replace"), err.read().decode("utf-8", "replace")


def main():
    wine, program, version = sys.argv[1:4]
    cases = [
        (["--help"], 0, "Usage: bivor.exe [--help | --version]", None),
        (["-h"], 0, "Usage: bivor.exe", None),
        (["--version"], 0, "bivor %s\n" % version, None),
        (["--frobnicate"], 2, None, "bivor: unknown option '--frobnicate'\n"),
        (["sums.txt"], 2, None, "bivor: unexpected argument 'sums.txt'\n"),
    ]
    failures = 0
    for args, code, out_starts, err_starts in cases:
        status, out, err = run(wine, program, args)
        # Wine itself may report on standard error (a missing display driver, fixme lines)
        problems = []
        if status != code:
            problems.append("exit code %d, expected %d" % (status, code))
        if out_starts is not None and not out.startswith(out_starts):
            problems.append("standard output %r" % out[:200])
        if out_starts is None and out:
            problems.append("unexpected standard output %r" % out[:200])
        if err_starts is not None and err_starts not in err:
            problems.append("standard error %r" % err[:300])
        print("%s %s%s" % ("ok    " if not problems else "FAILED", " ".join(args),
                            "" if not problems else ": " + "; ".join(problems)))
        failures += bool(problems)
    print("%d passed, %d failed" % (len(cases) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
