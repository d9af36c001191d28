#!/usr/bin/python3
"""Owns the CLIPBOARD selection with a text of COUNT copies of CHAR and serves it as UTF8_STRING
in pieces (INCR) of PIECE bytes, as large-text owners do. After each piece it writes how many
bytes it has served to SERVED_FILE. While HOLD_FILE exists it serves nothing past the first piece.
It stops when it loses the selection or after a requestor has
kept quiet for 30 s.

usage: incr_owner.py CHAR COUNT PIECE SERVED_FILE HOLD_FILE
"""
import os
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event


def main():
    char, count, piece, served_file, hold_file = (sys.argv[1].encode(), int(sys.argv[2]), int(sys.argv[3]),
                                                  sys.argv[4], sys.argv[5])
    d = display.Display()
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard, utf8, targets, incr = (d.intern_atom(n) for n in ("CLIPBOARD", "UTF8_STRING", "TARGETS", "INCR"))
    window.set_selection_owner(clipboard, X.CurrentTime)
    if d.get_selection_owner(clipboard) != window:
        sys.exit("could not own the clipboard")
    served = 0
    with open(served_file, "w") as f:
        f.write("0")
    transfer = None  # (requestor, property, bytes sent)
    quiet_since = time.monotonic()
    wanted = False  # the requestor asked for the next piece

    def serve():
        nonlocal served, transfer
        requestor, prop, sent = transfer
        size = min(piece, count - sent)
        requestor.change_property(prop, utf8, 8, char * size)
        served += size
        with open(served_file, "w") as f:
            f.write(str(served))
        transfer = (requestor, prop, sent + size) if size > 0 else None
        d.flush()

    while True:
        if wanted and (served == 0 or not os.path.exists(hold_file)):
            wanted = False
            serve()
            quiet_since = time.monotonic()
            continue
        if d.pending_events() == 0:
            if transfer and time.monotonic() - quiet_since > 30:
                return
            time.sleep(0.001)
            continue
        e = d.next_event()
        if e.type == X.SelectionClear:
            return
        if e.type == X.SelectionRequest:
            prop = e.property or e.target
            if e.target == targets:
                e.requestor.change_property(prop, Xatom.ATOM, 32, [targets, utf8])
            elif e.target == utf8:
                # always in pieces: the requestor hears of each new piece and deletes it for the next
                e.requestor.change_attributes(event_mask=X.PropertyChangeMask)
                e.requestor.change_property(prop, incr, 32, [count])
                transfer = (e.requestor, prop, 0)
                quiet_since = time.monotonic()
            else:
                prop = X.NONE
            notify = event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                           target=e.target, property=prop)
            e.requestor.send_event(notify)
            d.flush()
        elif e.type == X.PropertyNotify and e.state == X.PropertyDelete and transfer \
                and e.window == transfer[0] and e.atom == transfer[1]:
            wanted = True


if __name__ == "__main__":
    main()
