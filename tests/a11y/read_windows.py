#!/usr/bin/python3
"""quorbit as a screen reader meets it, through AT-SPI (pyatspi).

Run by a11y.sh with quorbit started on a display and session bus of its own, one clip on its
command line. Reads the main window and the settings dialog (opened and closed through the
buttons' actions) against the table below, then unticks "Open output directory when done.",
presses Convert through its action, reads the progress bar's value while the batch runs,
waits for the row's "Done" and answers the end box. Prints each control as it was read.
Every wait has a deadline; exits non-zero with the reason on the first failure.

    read_windows.py CLIP
"""
import sys
import time

import pyatspi
from gi.repository import GLib

HEADING = "Select Flash FLV files for conversion"

# role, name, focusable: what a screen reader must find in the main window.
MAIN_WINDOW = [
    ("frame", "Vexlomar", False),
    ("push button", "Menu", False),
    ("push button", "Minimize", False),
    ("push button", "Close", False),
    ("push button", HEADING, True),
    ("tree", HEADING, True),
    ("push button", "Add...", True),
    ("push button", "Delete", True),
    ("push button", "Clear", True),
    ("push button", "Output Options", True),
    ("text", "Output Directory", True),
    ("push button", "Browse...", True),
    ("radio button", "AVI", True),
    ("radio button", "MPEG", True),
    ("radio button", "WMV", True),
    ("radio button", "MP3", True),
    ("push button", "Advanced...", True),
    ("push button", "Convert FLV files", True),
    ("progress bar", "Conversion Progress", False),
    ("check box", "When output file already exists, overwrite it . (uncheck to skip)", True),
    ("check box", "Open output directory when done.", True),
    ("push button", "More Download!", True),
    ("push button", "Online Help", True),
]

SETTINGS = [
    ("dialog", "Output Format Settings", False),
    ("push button", "Close", False),
    ("radio button", "AVI", True),
    ("radio button", "MPEG", True),
    ("radio button", "WMV", True),
    ("radio button", "MP3", True),
    ("combo box", "Compressor", True),
    ("combo box", "Video Bitrate", True),
    ("combo box", "Framerate", True),
    ("combo box", "Frame Size", True),
    ("spin button", "Width", True),
    ("spin button", "Height", True),
    ("combo box", "Audio Bitrate", True),
    ("combo box", "Frequency", True),
    ("combo box", "Channels", True),
    ("push button", "OK", True),
    ("push button", "Cancel", True),
]


def fail(why):
    print("read_windows: FAILED: " + why, file=sys.stderr)
    sys.exit(1)


def pump(milliseconds=50):
    """Lets the events of AT-SPI in for the given time (no sleep: the main loop waits)."""
    fired = []
    GLib.timeout_add(milliseconds, lambda: fired.append(True) and False)
    context = GLib.MainContext.default()
    while not fired:
        context.iteration(True)


def wait_for(seconds, what, condition):
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = condition()
        except Exception:  # the tree changes under the reader while a window comes or goes
            found = None
        if found:
            return found
        if time.monotonic() >= deadline:
            fail("timed out after %d s waiting for %s" % (seconds, what))
        pump()


def walk(node, depth=0):
    yield node
    if depth > 12 or node.getRoleName() == "table cell":
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name):
    for node in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "quorbit":
            return app
    return None


def top_level(app, role, name):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRoleName() == role and window.name == name:
            return window if showing(window) else None
    return None


def press(node, action="Press"):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        fail("%s %r offers no action %r, only %s" % (node.getRoleName(), node.name, action, names))
    actions.doAction(names.index(action))


def value_of(node):
    value = node.queryValue()
    return value.currentValue, value.minimumValue, value.maximumValue


def check_table(window, table, title):
    """Finds every control of the table in the window; prints what a reader gets of each."""
    print("%s:" % title)
    print("  %-13s | %-58s | %s" % ("role", "name", "what else"))
    found = {}
    for role, name, focusable in table:
        node = window if window.getRoleName() == role and window.name == name else \
            find(window, role, name)
        if node is None:
            fail("%s: no %s named %r" % (title, role, name))
        state = node.getState()
        if focusable and not state.contains(pyatspi.STATE_FOCUSABLE):
            fail("%s: %s %r cannot take the focus" % (title, role, name))
        extra = []
        if focusable:
            extra.append("focusable")
        try:
            current, low, high = value_of(node)
            extra.append("value %g of %g..%g" % (current, low, high))
        except NotImplementedError:
            pass
        try:
            actions = node.queryAction()
            extra.append("actions " + ",".join(actions.getName(i) for i in range(actions.nActions)))
        except NotImplementedError:
            pass
        print("  %-13s | %-58s | %s" % (role, name, "; ".join(extra)))
        found[(role, name)] = node
    return found


def main():
    if len(sys.argv) != 2:
        fail("usage: read_windows.py CLIP")
    clip = sys.argv[1]

    app = wait_for(30, "quorbit on the accessibility bus", the_app)
    main_window = wait_for(30, "the main window", lambda: top_level(app, "frame", "Vexlomar"))
    tree = wait_for(60, "the clip listed as the list's row",
                    lambda: find(main_window, "tree", HEADING))
    table = tree.queryTable()
    wait_for(60, "the clip's row, Ready",
             lambda: table.nRows == 1 and table.getAccessibleAt(0, 2).name == "Ready")
    if table.getAccessibleAt(0, 0).name != clip:
        fail("the row names %r, not %r" % (table.getAccessibleAt(0, 0).name, clip))

    controls = check_table(main_window, MAIN_WINDOW, "main window")
    columns = [table.getColumnDescription(c) for c in range(table.nColumns)]
    print("  list columns: %s; row 1: %s" %
          (columns, [table.getAccessibleAt(0, c).name for c in range(table.nColumns)]))
    if columns != ["FLV File", "Duration", "Status"]:
        fail("the list's columns are %s" % columns)
    bar = controls[("progress bar", "Conversion Progress")]
    current, low, high = value_of(bar)
    if (current, low) != (0, 0) or high <= 0:
        fail("the idle bar reads %g of %g..%g" % (current, low, high))

    # The settings dialog, opened and closed by the buttons' own actions.
    press(controls[("push button", "Advanced...")])
    dialog = wait_for(20, "the settings dialog", lambda: top_level(app, "dialog",
                                                                   "Output Format Settings"))
    settings = check_table(dialog, SETTINGS, "settings dialog")
    for field in ("Width", "Height"):
        current, low, high = value_of(settings[("spin button", field)])
        if current != 0:
            fail("%s reads %g, not the 0 of the original size" % (field, current))
    press(settings[("push button", "Cancel")])
    wait_for(20, "the settings dialog closed",
             lambda: top_level(app, "dialog", "Output Format Settings") is None)
    wait_for(20, "the main window back", lambda: top_level(app, "frame", "Vexlomar"))

    # No file manager at the end of the batch.
    open_when_done = controls[("check box", "Open output directory when done.")]
    press(open_when_done, "Toggle")
    wait_for(10, "the check box unticked",
             lambda: not open_when_done.getState().contains(pyatspi.STATE_CHECKED))

    value_events = []

    def on_value(event):
        if event.source is not None and event.source.name == "Conversion Progress":
            value_events.append(event)

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    press(controls[("push button", "Convert FLV files")])

    # While the batch runs the bar tells how far it is: above its minimum, short of its end.
    def mid_batch():
        current, low, high = value_of(bar)
        return (current, low, high) if low < current < high else None

    current, low, high = wait_for(120, "the bar's value during the batch", mid_batch)
    print("progress bar during the batch: value %g of %g..%g" % (current, low, high))
    wait_for(180, "the row Done", lambda: table.getAccessibleAt(0, 2).name == "Done")
    print("row 1 after the batch: %s" %
          [table.getAccessibleAt(0, c).name for c in range(table.nColumns)])

    def end_box():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == "Message" and showing(window):
                return window
        return None

    box = wait_for(60, "the end-of-batch box", end_box)
    ok = find(box, "push button", "OK")
    if ok is None:
        fail("the end box has no OK button")
    print("end box: %s %r" % (box.getRoleName(), box.name))
    press(ok)
    wait_for(20, "the end box closed", lambda: end_box() is None)
    pyatspi.Registry.deregisterEventListener(on_value, "object:property-change:accessible-value")
    if not value_events:
        fail("the bar sent no value-change event during the batch")
    print("value-change events of the bar: %d" % len(value_events))
    print("read_windows: passed")


if __name__ == "__main__":
    main()
