#!/usr/bin/python3
"""Round trips through the programs on an X display, so that a script can look at the
display knowing that they have handled everything sent before:

  x_sync.py ping WINDOW   the program owning WINDOW (an X id) has handled the input sent
                          before: it answers a _NET_WM_PING twice. Qt answers a ping while it
                          reads its X events and hands the input read with it to its widgets
                          just after; the second ping, sent once the first is answered, comes
                          in after that, and its answer leaves after whatever the widgets sent
                          the window manager;
  x_sync.py wm            the window manager has handled every request and input event sent
                          before: it answers a _NET_REQUEST_FRAME_EXTENTS for a window of ours
                          by setting _NET_FRAME_EXTENTS on it.

Exits 0 once the answer has come, 1 with a message when none comes within 10 s.
"""

import select
import sys
import time

from Xlib import X, display
from Xlib.protocol import event

DEADLINE_S = 10


def wait_for(d, what, seen):
    """Reads the display's events until seen(ev) holds; fails after the deadline."""
    end = time.monotonic() + DEADLINE_S
    while True:
        while d.pending_events():
            if seen(d.next_event()):
                return
        left = end - time.monotonic()
        if left <= 0:
            sys.exit(f"x_sync: no {what} within {DEADLINE_S} s")
        select.select([d.fileno()], [], [], left)


def ping(d, window_id):
    root = d.screen().root
    # The answer goes to the root window's structure or substructure listeners (toolkits
    # differ in which).
    root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
    protocols = d.intern_atom("WM_PROTOCOLS")
    net_ping = d.intern_atom("_NET_WM_PING")
    target = d.create_resource_object("window", window_id)
    for stamp in (1, 2):
        # The answer comes back to the root window with the same data, the stamp included.
        message = event.ClientMessage(
            window=target, client_type=protocols, data=(32, [net_ping, stamp, window_id, 0, 0]))
        target.send_event(message, event_mask=0)
        d.flush()
        wait_for(
            d, f"answer to ping {stamp} from window {window_id:#x}",
            lambda ev: ev.type == X.ClientMessage and ev.window == root
            and ev.client_type == protocols and list(ev.data[1][:2]) == [net_ping, stamp])


def wm_sync(d):
    root = d.screen().root
    extents = d.intern_atom("_NET_FRAME_EXTENTS")
    probe = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                               event_mask=X.PropertyChangeMask)
    message = event.ClientMessage(window=probe,
                                  client_type=d.intern_atom("_NET_REQUEST_FRAME_EXTENTS"),
                                  data=(32, [0, 0, 0, 0, 0]))
    root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.flush()
    wait_for(d, "_NET_FRAME_EXTENTS from the window manager",
             lambda ev: ev.type == X.PropertyNotify and ev.window == probe and ev.atom == extents
             and ev.state == X.PropertyNewValue)
    probe.destroy()
    d.flush()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "ping":
        ping(display.Display(), int(sys.argv[2], 0))
    elif len(sys.argv) == 2 and sys.argv[1] == "wm":
        wm_sync(display.Display())
    else:
        sys.exit("usage: x_sync.py ping WINDOW | x_sync.py wm")


if __name__ == "__main__":
    main()
