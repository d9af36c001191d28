#!/usr/bin/python3
"""Runs the acceptance driver, then once more each case or window check that failed, alone.

    rerun_failed_cases.py <driver command and its arguments...>

The driver prints "FAIL <name>: <why>" for each failed case or check. Each one is run again on
its own (the same command with --only <name>); the run passes when every one of them passes the
second time, and each such case is named as having failed once, with its first failure, so a
case that fails now and then stays visible. A case that fails twice fails the run, as does a
driver that ends in error without naming a failed case.

Under Wine a case fails now and then (three times on the development machine, each time another
case, each passing when run again): the program did not end within the driver's five seconds
after Esc. The cause is not found; this keeps such a
failure from failing the whole run while still printing it.
"""

import re
import subprocess
import sys

FAIL = re.compile(r"^FAIL (\S+): (.*)$")
TALLY = re.compile(r"^(\d+) passed, (\d+) failed$")


def run(command):
    """Runs the command, passing its output on as it comes; returns (exit code, failures, the
    number that passed by the driver's last tally)."""
    failures = []
    passed = 0
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          errors="replace") as process:
        for line in process.stdout:
            sys.stdout.write(line)
            sys.stdout.flush()
            match = FAIL.match(line.rstrip("\n"))
            if match:
                failures.append((match.group(1), match.group(2)))
            tally = TALLY.match(line.strip())
            if tally:
                passed = int(tally.group(1))
    return process.returncode, failures, passed


def main():
    command = sys.argv[1:]
    if not command:
        sys.exit(__doc__)
    status, failures, _ = run(command)
    if status == 0:
        return 0
    if not failures:
        print("rerun_failed_cases.py: the driver ended with %d and named no failed case" % status)
        return status or 1
    still = []
    for name, why in failures:
        print("== %s failed; running it again alone" % name, flush=True)
        again, _, passed = run(command + ["--only", name])
        # a second run that ran nothing is no pass
        if again == 0 and passed >= 1:
            print("FAILED ONCE %s (passed when run again): %s" % (name, why), flush=True)
        else:
            still.append(name)
    if still:
        print("did not pass when run again: %s" % ", ".join(still))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
