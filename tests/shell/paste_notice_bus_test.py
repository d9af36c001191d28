#!/usr/bin/python3
"""Why a paste was refused, as a screen reader gets it from the desktop's accessibility bus: the
built program on a virtual X server, a session bus and an accessibility bus of the script's own.
A screen reader that listens for state changes is told that a notification shows, and reads its
name: the reason, each time a paste is refused, the same reason again included.

Usage: xvfb-run -a dbus-run-session -- /usr/bin/python3 paste_notice_bus_test.py PROGRAM
(with XDG_RUNTIME_DIR a folder of the run's own, where the accessibility bus puts its socket)
Exits 0 when every refused paste showed its notice on the bus, 1 when one did not.
"""

import os
import re
import subprocess
import sys
import threading
import time

import dbus

SEVERAL = "Nada foi colado: a área de transferência contém mais de um número."
EXPONENT = "Nada foi colado: números com expoente não são aceitos."
# What the clipboard holds for each Ctrl+V, and the reason a screen reader should then read.
PASTES = [("12 34", SEVERAL), ("12 34", SEVERAL), ("1E+20", EXPONENT)]
TIMEOUT = 15.0

SHOWN = re.compile(r"sender=(\S+) -> .*? path=(\S+); interface=org\.a11y\.atspi\.Event\.Object; "
                   r"member=StateChanged\n\s+string \"showing\"\n\s+int32 1\n")


class Monitor:
    """The accessibility bus's object events as dbus-monitor prints them, read as they come."""

    def __init__(self, address):
        self.process = subprocess.Popen(
            ["dbus-monitor", "--address", address,
             "type='signal',interface='org.a11y.atspi.Event.Object',member='StateChanged'"],
            stdout=subprocess.PIPE, text=True)
        self.text = ""
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.lock:
                self.text += line

    def shown(self):
        """Every object shown so far, as (bus name, path), in order."""
        with self.lock:
            return SHOWN.findall(self.text)


def wait_for(what, check):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"timed out waiting for {what}")


def read_object(bus, name, path):
    obj = bus.get_object(name, path, introspect=False)
    role = obj.GetRoleName(dbus_interface="org.a11y.atspi.Accessible")
    text = obj.Get("org.a11y.atspi.Accessible", "Name", dbus_interface="org.freedesktop.DBus.Properties")
    return str(role), str(text)


def main():
    program = sys.argv[1]
    env = dict(os.environ)
    processes = []
    try:
        # the session bus starts the accessibility bus when it is first asked for its address
        session = dbus.SessionBus()
        address = wait_for("the accessibility bus", lambda: _bus_address(session))
        bus = dbus.bus.BusConnection(address)
        monitor = Monitor(address)
        processes.append(monitor.process)
        # a screen reader's listener: the program's bridge sends state changes only once one is there
        registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
        registry.RegisterEvent("object:state-changed:", dbus.Array([], signature="s"), "",
                               dbus_interface="org.a11y.atspi.Registry")

        app = subprocess.Popen([program], env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                                   QT_QPA_PLATFORM="xcb", QT_XCB_GL_INTEGRATION="none"))
        processes.append(app)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Calculadora$"], env=env,
                                capture_output=True, text=True, timeout=TIMEOUT).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, timeout=TIMEOUT)
        # a moment for the bridge to register the window's objects before the first key
        time.sleep(0.5)

        failures = []
        for clipboard, reason in PASTES:
            before = len(monitor.shown())
            subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=clipboard.encode(), env=env,
                           timeout=TIMEOUT)
            subprocess.run(["xdotool", "key", "ctrl+v"], env=env, timeout=TIMEOUT)
            notices = wait_for(f"a notice after pasting {clipboard!r}",
                               lambda: [o for o in monitor.shown()[before:]
                                        if read_object(bus, *o)[0] == "notification"])
            role, name = read_object(bus, *notices[-1])
            if name != reason:
                failures.append(f"pasting {clipboard!r}: the notification reads {name!r}, not {reason!r}")
        for failure in failures:
            print(failure)
        return 1 if failures else 0
    finally:
        for process in reversed(processes):
            process.terminate()
            process.wait()


def _bus_address(session):
    try:
        return str(session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus"))
    except dbus.DBusException:
        return None


if __name__ == "__main__":
    sys.exit(main())
