#!/usr/bin/python3
"""Installs bivor.msi under Wine in a fresh prefix of its own and checks it as a user would meet
it: the program and the Start menu entry are there, the entry in installed programs carries the
version, the program starts from the entry and its "note" writes bivor.txt beside it, a newer
package replaces the older one, its program and all, and keeps the exported bivor.txt (and the
older one then refuses to install), and the removal leaves nothing behind. Ends with the first
failure, naming it."""

import argparse
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

UNINSTALL_KEYS = [root + r"\Software\Microsoft\Windows\CurrentVersion\Uninstall"
                  for root in ("HKCU", "HKLM")]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(predicate, timeout, interval=0.2):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class Wine:
    """The test's own Wine prefix and display."""

    def __init__(self, args):
        self.args = args
        self.env = dict(os.environ, WINEPREFIX=args.prefix)
        self.xvfb = None

    def run(self, *command, timeout=120):
        """Runs a program in the prefix; returns (exit status, output). The output goes through a
        file: Wine's background processes keep a pipe open long after the program ends."""
        with tempfile.TemporaryFile() as out:
            status = subprocess.run([self.args.wine, *command], env=self.env, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=subprocess.STDOUT, timeout=timeout).returncode
            out.seek(0)
            return status, out.read().decode("utf-8", "replace")

    def make_prefix(self):
        shutil.rmtree(self.args.prefix, ignore_errors=True)
        with tempfile.TemporaryFile() as out:
            subprocess.run([self.args.wineboot, "-i"], env=dict(self.env, DISPLAY=""), check=True,
                           stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, timeout=300)
        self.end()
        check(os.path.isfile(os.path.join(self.args.prefix, "system.reg")),
              "wineboot made no prefix in " + self.args.prefix)

    def start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            [self.args.xvfb, "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        check(number.isdigit(), "Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def end(self):
        """Ends every Wine process of the prefix and waits until its registry is written."""
        subprocess.run([self.args.wineserver, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run([self.args.wineserver, "-w"], env=self.env, timeout=120)

    def close(self):
        self.end()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def expand(self, variable):
        """The Windows path in an environment variable of the prefix (%LOCALAPPDATA%...)."""
        status, out = self.run("cmd", "/c", "echo", "%" + variable + "%")
        check(status == 0 and ":\\" in out, "cmd could not expand %" + variable + "%: " + out)
        return out.strip().splitlines()[-1]

    def unix_path(self, windows_path):
        status, out = self.run("winepath", "-u", windows_path)
        check(status == 0, "winepath could not convert " + windows_path)
        return out.strip().splitlines()[-1]

    def windows_path(self, unix_path):
        status, out = self.run("winepath", "-w", unix_path)
        check(status == 0, "winepath could not convert " + unix_path)
        return out.strip().splitlines()[-1]

    def xdotool(self, *arguments):
        return subprocess.run([self.args.xdotool, *arguments], env=self.env, capture_output=True,
                              text=True, timeout=10)

    def installed_entries(self):
        """The entries of installed programs named Bivor: {key: {value name: data}}. Windows keeps
        a per-user product's entry in the user's registry, Wine in the machine's: both count."""
        entries = {}
        for root in UNINSTALL_KEYS:
            status, out = self.run("reg", "query", root, "/s")
            if status != 0:
                continue  # no such key: nothing installed there
            key = None
            for line in out.splitlines():
                if line.startswith("HKEY_"):
                    key = line.strip()
                    entries[key] = {}
                elif key and line.startswith("    "):
                    name, _, data = line.strip().partition("    ")
                    entries[key][name] = data.strip().partition("    ")[2]
        return {key: values for key, values in entries.items()
                if values.get("DisplayName") == "Bivor"}


def note_button_centre(controls_cpp):
    """The centre of the "note" button in window pixels at 96 dpi, from the window's table
    (positions in twips, 15 to a pixel)."""
    with open(controls_cpp, encoding="utf-8") as source:
        found = re.search(r'I::cmdnote,\s*"cmdnote",[^,]*,[^,]*,\s*"note",'
                          r'\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)', source.read())
    check(found, "the note button is not in " + controls_cpp)
    left, top, width, height = (int(n) for n in found.groups())
    return (left + width // 2) // 15, (top + height // 2) // 15


def files_under(base, folders):
    """Every path in the folders (and the folders themselves), relative to base."""
    found = set()
    for folder in folders:
        if os.path.isdir(folder):
            found.add(os.path.relpath(folder, base))
        for where, subfolders, files in os.walk(folder):
            for name in subfolders + files:
                found.add(os.path.relpath(os.path.join(where, name), base))
    return found


def link_text(path):
    """A shortcut's bytes read as text, both as ANSI and as UTF-16, for the paths it holds."""
    with open(path, "rb") as link:
        data = link.read()
    return data.decode("latin-1") + data.decode("utf-16-le", "replace") + \
        data[1:].decode("utf-16-le", "replace")


def check_installed(wine, paths, version, program):
    """Checks the program, the Start menu entry and the one entry in installed programs; returns
    the entry's key."""
    check(filecmp.cmp(paths["program"], program, shallow=False),
          "bivor.exe of %s is not installed in %s" % (version, paths["folder"]))
    check(os.path.isfile(paths["shortcut"]), "no Start menu entry at " + paths["shortcut"])
    # the task list names a program by its file description: not the system's own calculator
    with open(paths["program"], "rb") as program:
        check("Calculadora Bivor".encode("utf-16-le") in program.read(),
              "bivor.exe does not describe itself as \"Calculadora Bivor\"")
    text = link_text(paths["shortcut"])
    check(paths["program_windows"].lower() in text.lower(),
          "the Start menu entry does not start " + paths["program_windows"])
    icon = re.search(r"[A-Za-z]:\\[^\x00-\x1f\"<>|:]*\\bivor\.ico", text)
    check(icon and filecmp.cmp(wine.unix_path(icon.group(0)), wine.args.icon, shallow=False),
          "the Start menu entry does not show the calculator's icon")
    entries = wine.installed_entries()
    check(len(entries) == 1, "%d entries for Bivor in installed programs: %s"
          % (len(entries), sorted(entries)))
    key, values = next(iter(entries.items()))
    check(values.get("DisplayVersion") == version,
          "installed programs show version %r, not %s" % (values.get("DisplayVersion"), version))
    check(values.get("Publisher") == "Bivor", "no publisher in installed programs")
    product = key.rsplit("\\", 1)[1]
    check(("/X" + product).lower() in values.get("UninstallString", "").lower(),
          "the entry does not remove the product it names: " + values.get("UninstallString", ""))
    check(values.get("InstallLocation", "").rstrip("\\").lower() == paths["folder_windows"].lower(),
          "the entry names the folder %r" % values.get("InstallLocation"))
    return key, values


def check_note(wine, paths, note_centre):
    """Starts the program from its Start menu entry, works out 7 + 8 = and presses "note"."""
    status, out = wine.run("start", paths["shortcut_windows"])
    check(status == 0, "the Start menu entry does not start: " + out)

    def window():
        found = wine.xdotool("search", "--onlyvisible", "--name", "^Calculadora$").stdout.split()
        return found[0] if found else None
    wid = wait_for(window, 30)
    check(wid, "the installed program showed no window")
    pid = wine.xdotool("getwindowpid", wid).stdout.strip()
    with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
        command = cmdline.read().decode("utf-8", "replace")
    check(paths["program_windows"].lower() in command.lower(),
          "the window is not the installed program's: " + command)

    wine.xdotool("windowfocus", wid)
    check(wait_for(lambda: wine.xdotool("getwindowfocus").stdout.strip() == wid, 5),
          "the program's window does not take the keyboard")
    wine.xdotool("key", "--delay", "50", "7", "plus", "8", "Return")
    x, y = note_centre
    wine.xdotool("mousemove", "--window", wid, str(x), str(y), "click", "1")
    note = os.path.join(paths["folder"], "bivor.txt")
    check(wait_for(lambda: os.path.isfile(note), 15),
          "note wrote no bivor.txt beside the installed program (%s)" % sorted(
              files_under(paths["local_app_data"], [paths["local_app_data"]])))
    # the file is written whole (to a new file, then moved over), so it is complete once there
    with open(note, "rb") as written:
        lines = written.read().decode("utf-8").split("\r\n")
    check(any(re.fullmatch(r"15([.,]0+)?\s+=", line.strip()) for line in lines),
          "bivor.txt does not hold the tape of 7 + 8 =: %r" % lines)
    check(not os.path.exists(os.path.join(paths["local_app_data"], "bivor")),
          "note wrote to the data folder although the program's folder is the user's")
    wine.end()  # the program and the editor showing bivor.txt


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("wine", "wineboot", "wineserver", "xvfb", "xdotool", "prefix", "msi", "version",
                 "newer-msi", "newer-version", "newer-program", "program", "icon", "controls"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    note_centre = note_button_centre(args.controls)

    wine = Wine(args)
    started = time.monotonic()
    try:
        wine.make_prefix()
        wine.start_display()
        # where the package writes: the user's profile and Windows Installer's cache (the rest of
        # the prefix is Wine's own, which makes caches of its own at times)
        drive = os.path.join(args.prefix, "drive_c")
        watched = [os.path.join(drive, "users"), os.path.join(drive, "windows", "Installer")]
        before = files_under(drive, watched)

        paths = {"local_app_data": wine.unix_path(wine.expand("LOCALAPPDATA"))}
        paths["folder_windows"] = wine.expand("LOCALAPPDATA") + r"\Programs\Bivor"
        paths["program_windows"] = paths["folder_windows"] + r"\bivor.exe"
        paths["shortcut_windows"] = (wine.expand("APPDATA") +
                                     r"\Microsoft\Windows\Start Menu\Programs\Calculadora Bivor.lnk")
        for name in ("folder", "program", "shortcut"):
            paths[name] = wine.unix_path(paths[name + "_windows"])

        status, out = wine.run("msiexec", "/i", wine.windows_path(args.msi), "/qn")
        check(status == 0, "msiexec /i bivor.msi failed (%d): %s" % (status, out))
        old_key, _ = check_installed(wine, paths, args.version, args.program)
        check_note(wine, paths, note_centre)
        note = os.path.join(paths["folder"], "bivor.txt")
        with open(note, "rb") as noted:
            exported = noted.read()

        # an upgrade keeps the tape the user exported beside the program
        status, out = wine.run("msiexec", "/i", wine.windows_path(args.newer_msi), "/qn")
        check(status == 0, "installing the newer package failed (%d): %s" % (status, out))
        new_key, values = check_installed(wine, paths, args.newer_version, args.newer_program)
        check(new_key != old_key, "the newer package kept the older one's product code")
        check(os.path.isfile(note), "the upgrade removed the exported bivor.txt")
        with open(note, "rb") as kept:
            check(kept.read() == exported, "the upgrade changed the exported bivor.txt")
        status, _ = wine.run("msiexec", "/i", wine.windows_path(args.msi), "/qn")
        check(status != 0, "the older package installed over the newer one")
        check_installed(wine, paths, args.newer_version, args.newer_program)

        # the removal as installed programs starts it: its own command, without questions
        command = values["UninstallString"].split()
        check(os.path.basename(command[0]).lower() == "msiexec.exe",
              "the entry is not removed by msiexec: " + values["UninstallString"])
        status, out = wine.run("msiexec", *command[1:], "/qn")
        check(status == 0, "msiexec /x failed (%d): %s" % (status, out))
        check(not wine.installed_entries(), "the entry stays in installed programs")
        status, _ = wine.run("reg", "query", r"HKCU\Software\Bivor")
        check(status != 0, r"HKCU\Software\Bivor stays")
        wine.end()
        # Windows Installer's own folders may stay, empty
        left = {path for path in files_under(drive, watched) - before
                if os.path.basename(path) != "Installer" or os.listdir(os.path.join(drive, path))}
        check(not left, "the removal left %s" % sorted(left))
        for hive in ("user.reg", "system.reg"):
            with open(os.path.join(args.prefix, hive), encoding="utf-8", errors="replace") as reg:
                traces = [line.strip() for line in reg if "bivor" in line.lower()]
            check(not traces, "the removal left in the registry: %s" % traces)
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        wine.close()
    shutil.rmtree(args.prefix, ignore_errors=True)
    print("installed, started, noted, upgraded and removed in %.0f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
