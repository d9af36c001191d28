#!/usr/bin/python3
"""Times Esc to the end of the process, many fresh starts, the way the acceptance driver ends a case.

    WINEPREFIX=/tmp/some-prefix /usr/bin/python3 tests/acceptance/esc_exit_timing.py \
        --launcher wine [--runs 100] [--busy 2] [--keep-logs DIR] [--env WINEDEBUG=...] \
        build-win/win32/bivor.exe

Each run starts the program afresh on one Xvfb with openbox (the shared driver's XSession and
App), types a few keys, clicks "copy" and "note" (under Wine the editor's window is then closed
with `xdotool windowclose`, as the driver does), and presses Esc the way the driver's quit()
does (ensure_focus, then the key). It then polls every 5 ms for the window to go and for the
process to end, up to --limit seconds. A run that has not ended by then is looked at (which X
window has the focus, the window manager's active window, whether the calculator's window still
exists), then the calculator is activated through the window manager and Esc is pressed once
more: a run that ends at once after that is one whose first Esc never reached the program.

What makes a run lose its Esc under Wine: Wine moves its own active window only when the
window manager hands a window the focus (WM_TAKE_FOCUS), not on a bare X focus change
(XSetInputFocus, `xdotool windowfocus`). After the editor had the focus and its X window was
destroyed from outside, a calculator given the X focus by XSetInputFocus alone is not Wine's
active window, and Wine sends the key to the editor. --editor-unfocused makes that state on
purpose (the focus put back on the calculator by XSetInputFocus before the editor is closed, as
the driver's fallback after 2 s does); --activate activates the calculator through the window
manager before Esc, which brings the key home. --no-wm runs without openbox (Wine then also
waits 2 s for a window state no manager sets, when the window is destroyed).

--busy N runs N busy loops (shell `while :`) during the batch, ended with it. Prints a line per
run and then the figures: runs, how many took over 0.5 / 1 / 2 / 5 s, the distribution, and how
the focus stood. It asserts nothing timed.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "acceptance"))
sys.path.insert(0, DRIVER)

from xdriver import App, DriverError, XSession  # noqa: E402


def active_window(xs):
    out = xs.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).stdout
    try:
        return int(out.split()[-1], 16)
    except (ValueError, IndexError):
        return None


def end_editor(app):
    """Ends the editor's process (found by its command line and the run's token) by its PID."""
    ended = 0
    for pid in app.stray_processes():
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if b"notepad.exe" not in f.read().lower():
                    continue
            os.kill(pid, signal.SIGKILL)
            ended += 1
        except OSError:
            pass
    time.sleep(0.3)
    return ended


class WatchedApp(App):
    """The driver's App, noting which X window had the focus when the editor's window was found
    (just before the driver closes it); with editor_unfocused, the focus is first put back on the
    calculator with XSetInputFocus (xdotool windowfocus), as when the window manager does not give
    the new window the focus."""

    def __init__(self, *a, editor_unfocused=False, **k):
        super().__init__(*a, **k)
        self.editor_unfocused = editor_unfocused
        self.focus_on_editor = []

    def _watch_editor_windows(self):
        res = self.xs.run(["xdotool", "search", "--onlyvisible", "--name", "bivor[.]txt"])
        for wid in (int(w) for w in res.stdout.split()) if res.returncode == 0 else []:
            if wid == self.wid or wid in self._editor_ids:
                continue
            focus = self.xs.focused_window()
            self.focus_on_editor.append("editor" if focus == wid else
                                        "calc" if focus == self.wid else "other(%s)" % focus)
            if self.editor_unfocused:
                self.xs.run(["xdotool", "windowfocus", str(self.wid)])
                time.sleep(0.3)
            # then as the driver does
            self._editor_ids.add(wid)
            name = self.xs.run(["xdotool", "getwindowname", str(wid)]).stdout.strip()
            self.editor_windows.append(["window", name])
            self.xs.run(["xdotool", "windowclose", str(wid)])


def one_run(xs, program, launcher, limit, extra_env, keep_logs, index, note, kill_editor,
            editor_unfocused=False, activate=False):
    app = WatchedApp(xs, program, launcher=launcher, extra_env=extra_env,
                     editor_unfocused=editor_unfocused)
    rec = {"run": index}
    try:
        app.start()
        app.run_tokens(["1", "2", "+", "3", "kEnter"])
        app.clipboard()
        if note:
            app.export()
        editors = len(app.opener_calls())
        rec["focus_when_editor_found"] = ",".join(app.focus_on_editor) or "-"
        if kill_editor:
            time.sleep(0.3)
            rec["editors_ended"] = end_editor(app)
        # what the driver's quit() does, split so each step is seen
        f0 = app.xs.focused_window()
        t = time.time()
        if activate:
            app.xs.run(["xdotool", "windowactivate", str(app.wid)], timeout=3)
            app.pause()
        focused = app.ensure_focus()
        rec["focus_wait"] = time.time() - t
        rec["focus_before"] = "calc" if f0 == app.wid else ("none" if f0 in (None, 0, 1) else "other")
        rec["focus_at_esc"] = "calc" if focused else "other(%s)" % app.xs.focused_window()
        rec["active_at_esc"] = "calc" if active_window(app.xs) == app.wid else str(active_window(app.xs))
        rec["editors"] = editors
        with open("/proc/uptime") as f:
            rec["esc_uptime"] = float(f.read().split()[0])   # to find the Esc in a +timestamp log
        t0 = time.time()
        app.xs.run(["xdotool", "key", "--delay", "0", "Escape"])
        gone = None
        while time.time() - t0 < limit:
            if gone is None and not app.window_exists():
                gone = time.time() - t0
            if app.process_exited():
                break
            time.sleep(0.005)
        rec["exit"] = time.time() - t0 if app.process_exited() else None
        rec["window_gone"] = gone
        if rec["exit"] is None:
            rec["late_focus"] = app.xs.focused_window()
            rec["late_window"] = app.window_exists()
            rec["late_active"] = active_window(app.xs)
            t1 = time.time()
            app.xs.run(["xdotool", "windowactivate", str(app.wid)], timeout=3)
            time.sleep(0.1)
            app.xs.run(["xdotool", "key", "--delay", "0", "Escape"])
            rec["second_esc_exit"] = time.time() - t1 if app.process_exited(10) else None
        if keep_logs and (rec["exit"] is None or rec["exit"] > 1.0):
            shutil.copy(app.stdout_path, os.path.join(keep_logs, "run%03d.log" % index))
    except DriverError as e:
        rec["error"] = str(e)
    finally:
        app.close()
    return rec


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("program")
    ap.add_argument("--launcher", help="put in front of the program (wine)")
    ap.add_argument("--runs", type=int, default=100)
    ap.add_argument("--limit", type=float, default=10.0, help="seconds to wait for the end after Esc")
    ap.add_argument("--no-wm", action="store_true",
                    help="no window manager: the focus is then set with XSetInputFocus alone, as the "
                         "driver does when the window manager did not give it within 2 s")
    ap.add_argument("--no-note", action="store_true", help="skip the \"note\" click (no editor)")
    ap.add_argument("--end-editor", action="store_true",
                    help="end the editor's process (by its PID) before Esc, after its window is closed")
    ap.add_argument("--editor-unfocused", action="store_true",
                    help="put the focus back on the calculator (XSetInputFocus) before the editor's "
                         "window is closed, as when the window manager does not focus a new window")
    ap.add_argument("--activate", action="store_true",
                    help="activate the calculator through the window manager (xdotool "
                         "windowactivate) before Esc even when it has the X focus")
    ap.add_argument("--busy", type=int, default=0, help="busy loops to run alongside")
    ap.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                    help="extra environment for the program (WINEDEBUG=+timestamp,+process, say)")
    ap.add_argument("--keep-logs", metavar="DIR", help="keep the program's output of runs over 1 s")
    args = ap.parse_args()
    extra_env = dict(e.split("=", 1) for e in args.env)
    launcher = args.launcher.split() if args.launcher else None
    if args.keep_logs:
        os.makedirs(args.keep_logs, exist_ok=True)

    busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"], start_new_session=True)
            for _ in range(args.busy)]
    recs = []
    try:
        with XSession(wm=not args.no_wm) as xs:
            for i in range(args.runs):
                rec = one_run(xs, args.program, launcher, args.limit, extra_env, args.keep_logs, i,
                              not args.no_note, args.end_editor, args.editor_unfocused,
                              args.activate)
                recs.append(rec)
                print(" ".join("%s=%s" % (k, ("%.3f" % v) if isinstance(v, float) else v)
                               for k, v in rec.items()), flush=True)
    finally:
        for p in busy:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()

    done = [r for r in recs if "error" not in r]
    times = sorted(r["exit"] for r in done if r["exit"] is not None)
    never = [r for r in done if r["exit"] is None]
    print("\nruns %d (errors %d), busy loops %d, launcher %s, %s" % (
        len(recs), len(recs) - len(done), args.busy, args.launcher or "-",
        "no window manager" if args.no_wm else "openbox"))
    if times:
        q = statistics.quantiles(times, n=20) if len(times) > 1 else [times[0]] * 19
        print("Esc to end (s): min %.3f median %.3f p90 %.3f p95 %.3f max %.3f" % (
            times[0], statistics.median(times), q[17], q[18], times[-1]))
    for edge in (0.5, 1.0, 2.0, 5.0):
        print("over %.1f s: %d" % (edge, sum(1 for r in done if r["exit"] is None or r["exit"] > edge)))
    print("not ended within %.0f s: %d; of those ended by a second Esc after activation: %d" % (
        args.limit, len(never), sum(1 for r in never if r.get("second_esc_exit") is not None)))
    print("focus before ensure_focus: %s" % {k: sum(1 for r in done if r["focus_before"] == k)
                                             for k in ("calc", "other", "none")})
    found = {}
    for r in done:
        found[r["focus_when_editor_found"]] = found.get(r["focus_when_editor_found"], 0) + 1
    print("focus when the editor's window was found: %s" % found)
    slow = [r for r in done if r["exit"] is None or r["exit"] > 1.0]
    for r in slow:
        print("slow: " + " ".join("%s=%s" % (k, v) for k, v in r.items()))


if __name__ == "__main__":
    main()
